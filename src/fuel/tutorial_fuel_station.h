#pragma once
// A gas station's trigger volume: a vehicle that drives in gets the refuelling button, and during
// the tutorial its arrival moves the tutorial on (once: the trigger then switches itself off).
//
// Enter: a body tagged "Vehicle" with a FuelSystem on it or a parent becomes `targetVehicle`;
// whenever a vehicle is recorded (now or from before) the fuel watch shows the refuelling
// button. If the tutorial is showing, it goes to its next part and this trigger's object is
// deactivated. Leave: such a vehicle clears `targetVehicle` and hides the button.
//
// The scene's fuel watch (fuel_watch.h) and the tutorial (Seam<FuelTutorial>, base/) are
// reached without knowing the game manager or the tutorial; when either is missing its step is
// skipped.
//
// Scene fields: refillSpeed (1; kept for the scene data, not read).
// State: targetVehicle.
// Hooks: onTriggerEnter, onTriggerExit.
#include "fuel/fuel_system.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

class TutorialFuelStation : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<FuelSystem> targetVehicle;
  float refillSpeed = 1;

 protected:
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;
};
