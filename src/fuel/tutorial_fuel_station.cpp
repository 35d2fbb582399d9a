/*
 * Turns vehicles entering and leaving a trigger into calls on the fuel watch, which decides
 * whether the button really shows, and into a step of the tutorial.
 */
#include "fuel/tutorial_fuel_station.h"

#include "base/fuel_tutorial.h"
#include "base/seam.h"
#include "fuel/fuel_watch.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace {

// The tank of a vehicle's collider, or null for anything that is not a player's vehicle.
FuelSystem* vehicleTank(eng::Collider& other) {
  // The tag must be on the collider's own object, while the tank may be on a parent.
  if (!other.object().compareTag("Vehicle")) return nullptr;
  return other.object().getComponentInParent<FuelSystem>();
}

}  // namespace

void TutorialFuelStation::describe(eng::TypeBuilder& t) {
  t.field("refillSpeed", &TutorialFuelStation::refillSpeed)
      .state("targetVehicle", &TutorialFuelStation::targetVehicle);
}

void TutorialFuelStation::onTriggerEnter(eng::Collider& other) {
  if (FuelSystem* tank = vehicleTank(other)) targetVehicle = tank;
  if (!targetVehicle) return;
  if (FuelWatch* watch = FuelWatch::current()) watch->RefuelingInitiator(true);
  FuelTutorial* tutorial = Seam<FuelTutorial>::current();
  if (tutorial && tutorial->tutorialShowing()) {
    tutorial->advanceTutorial();
    // Done last, once the button has been offered and the tutorial has moved on.
    object().setActive(false);
  }
}

void TutorialFuelStation::onTriggerExit(eng::Collider& other) {
  // Other bodies leaving the volume are ignored, so they cannot take the button away from a
  // vehicle still inside.
  if (!vehicleTank(other)) return;
  targetVehicle = nullptr;
  if (FuelWatch* watch = FuelWatch::current()) watch->RefuelingInitiator(false);
}
