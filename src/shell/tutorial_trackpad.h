#pragma once
// Notes that the player has panned the view: `panned` is set, once, in the first frame in which
// both input axes "Mouse X" and "Mouse Y" read above 0.2.
//
// Hooks: onUpdate. Scene fields: panned.
#include "platform/core/component.h"

class TutorialTrackpad : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  bool panned = false;

 protected:
  void onUpdate() override;
};
