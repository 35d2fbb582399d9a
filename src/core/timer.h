#pragma once
// The elapsed-time label of the older levels: game time since it started as
// "minutes : seconds : hundredths", two digits each ("01 : 15 : 50" at 75.5 s).
//
// Scene fields: timerLabel. State: starttime, timecount (seconds elapsed), minutes, seconds,
// fraction (hundredths).
// Hooks: onStart, onUpdate.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

class Timer : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<eng::Text> timerLabel;
  double starttime = 0;
  double timecount = 0;
  int minutes = 0;
  int seconds = 0;
  int fraction = 0;

  // The label for `elapsed` seconds.
  static std::string format(double elapsed);

 protected:
  void onStart() override;
  void onUpdate() override;
};
