#pragma once
// The countdown display of a bay level, on the object that carries the level's ParkingManager:
// its own minutes and seconds run down each frame and show in `_text` ("1:42", the minutes in
// their shortest form and the whole seconds, never below 0); a spent minute is taken off with
// the seconds back at 59, and with less than a minute left it shows "0:00". When both are out it
// fails the level through the manager's TimeFailed, once.
//
// It stops when the level has finished or its manager is gone (a collision failure removes it):
// a finished level is not failed later.
//
// Hooks: onUpdate.
// Scene fields: _text, seconds (59), minutes.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

class TimeDown : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<eng::Text> _text;
  float seconds = 59;
  float minutes = 0;

 protected:
  void onUpdate() override;

 private:
  bool failed_ = false;
};
