/*
 * Turns a vehicle's stay in a trigger zone into a filling bar and, when the bar is full, into one
 * completed goal. The enter and exit hooks count the vehicle's colliders and switch inTrigger,
 * onUpdate fills while that is set, and onTriggerStay finishes the goal. The level manager is
 * looked up at each use, and without one the zone still fills and completes.
 */
#include "levels/levels_destination_point1.h"

#include <algorithm>

#include "base/game_events.h"
#include "levels/level_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

void LevelsDestinationPoint1::describe(eng::TypeBuilder& t) {
  t.state("inTrigger", &LevelsDestinationPoint1::inTrigger)
      .state("parkFillAmount", &LevelsDestinationPoint1::parkFillAmount);
}

bool LevelsDestinationPoint1::isVehicle(const eng::Collider& c) {
  if (c.object().compareTag("Vehicle")) return true;
  const eng::Rigidbody* body = c.attachedRigidbody();
  return body && body->object().compareTag("Vehicle");
}

void LevelsDestinationPoint1::onTriggerEnter(eng::Collider& other) {
  // The count comes last in the test, so a collider that is not the vehicle's, or a zone already
  // done, never changes it.
  if (done_ || !isVehicle(other) || colliders_++ > 0) return;
  inTrigger = true;
  if (LevelManager* lm = LevelManager::instance.get()) lm->EnableParkingFillBar();
}

void LevelsDestinationPoint1::onTriggerExit(eng::Collider& other) {
  // The zero check ignores an exit whose entry is no longer counted, as after onDisable, and keeps
  // the count from going negative.
  if (done_ || !isVehicle(other) || colliders_ == 0 || --colliders_ > 0) return;
  inTrigger = false;
  parkFillAmount = 0;
  if (LevelManager* lm = LevelManager::instance.get()) lm->DisableParkingFillBar();
}

void LevelsDestinationPoint1::onUpdate() {
  if (!inTrigger || parkFillAmount >= 1) return;
  // A 0.02 s frame adds 0.01. The clamp ends the fill at exactly 1, the value onTriggerStay waits
  // for.
  parkFillAmount =
      std::clamp(parkFillAmount + engine().time().delta() * kFillPerSecond, 0.0f, 1.0f);
  if (LevelManager* lm = LevelManager::instance.get()) lm->UpdateParkingFillAmount(parkFillAmount);
}

void LevelsDestinationPoint1::onTriggerStay(eng::Collider& other) {
  if (done_ || !inTrigger || parkFillAmount < 1 || !isVehicle(other)) return;
  // Set before anything else, so the stays of the vehicle's other colliders cannot raise the goal
  // again.
  done_ = true;
  if (LevelManager* lm = LevelManager::instance.get()) {
    lm->DisableParkingFillBar();
    lm->StopLevelCountdown();
  }
  engine().events().raise(PartGoalMet{});
  object().setActive(false);
}

// Hidden or switched off, the zone forgets who was inside: the physics layer ends the pairs
// without exits.
void LevelsDestinationPoint1::onDisable() {
  colliders_ = 0;
  inTrigger = false;
}
