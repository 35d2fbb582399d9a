#pragma once
// Where a seated passenger gets out (on the template a PickDropPerson part spawns). A vehicle
// carrying a passenger holds in the zone until the parking bar fills (2 s); the passenger is then
// taken off the seat and stood upright at the vehicle's passenger door, the quest advances, this
// point hides, and the passenger and the point are destroyed 5 s later.
//
// Only a vehicle with someone in its `passenger` slot counts: one without (the player switched
// vehicles) is ignored, bar and all. The slot is emptied when the passenger gets out, so the
// same passenger cannot be dropped twice.
// Animator booleans on the passenger: "Idle" set, "Sitting" cleared.
//
// Hooks: onTriggerEnter, onTriggerStay, onTriggerExit, onUpdate.
// Scene fields: zone.
// State: animator, parkFillAmount, inTrigger, carComp.
// Operations: disableThisObject.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/media/animator.h"
#include "platform/vehicles/car_components.h"
#include "quests/parking_fill.h"

class QuestPersonDropPoint : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static constexpr float kRemoveAfter = 5;

  eng::ObjectRef zone;
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::CarComponents> carComp;

  float parkFillAmount() const { return fill_.amount(); }
  bool inTrigger() const { return fill_.inside(); }
  void disableThisObject();

 protected:
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerStay(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;
  void onUpdate() override;

 private:
  void dropOff(eng::SceneObject& passenger);

  ParkingFill fill_;
};
