#pragma once
// A roadside fuel can for the simple fuel gauge (Refill_Fuel): the first frame a body tagged
// "Player" is in its trigger, the pick-up effect plays where the can is, the gauge gains 0.3 (a
// gauge already above 1 is set back to 1, so it may read up to 1.3), "Fuel COllected" goes to the
// debug log and the can is destroyed. Without a gauge in the scene the can is picked up all the
// same and nothing is filled.
//
// Scene fields: Particel_Hit (the effect's template object; optional).
// Hooks: onTriggerStay.
#include "platform/core/component.h"
#include "platform/core/handle.h"

class FuelOnRoad : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::ObjectRef Particel_Hit;

 protected:
  void onTriggerStay(eng::Collider& other) override;

 private:
  bool collected_ = false;
};
