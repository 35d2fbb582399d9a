/*
 * Runs a passenger drop-off from trigger callbacks and a timed fill. Entry stores the vehicle in
 * carComp, caches its passenger's animator and starts fill_; onUpdate advances the fill. The drop
 * itself happens in onTriggerStay, so a full bar is not enough: the stored vehicle must still be
 * in the trigger with its passenger aboard. An exit by that same vehicle ends the fill. After
 * dropOff the point is inactive and waits only to be destroyed.
 */
#include "quests/quest_person_drop_point.h"

#include "base/game_events.h"
#include "base/show_object.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

void QuestPersonDropPoint::describe(eng::TypeBuilder& t) {
  t.field("zone", &QuestPersonDropPoint::zone)
      .state("animator", &QuestPersonDropPoint::animator)
      .state("parkFillAmount", &QuestPersonDropPoint::parkFillAmount)
      .state("inTrigger", &QuestPersonDropPoint::inTrigger)
      .state("carComp", &QuestPersonDropPoint::carComp)
      .op("disableThisObject", &QuestPersonDropPoint::disableThisObject);
}

namespace {

// The fittings of the vehicle a collider belongs to, when someone sits in its passenger seat.
eng::CarComponents* carryingVehicle(eng::Collider& other) {
  if (!other.bodyObject().compareTag("Vehicle")) return nullptr;
  eng::CarComponents* fittings = other.bodyObject().getComponentInParent<eng::CarComponents>();
  return fittings && fittings->passenger.get() ? fittings : nullptr;
}

}  // namespace

void QuestPersonDropPoint::disableThisObject() {
  object().setActive(false);
}

void QuestPersonDropPoint::onTriggerEnter(eng::Collider& other) {
  eng::CarComponents* fittings = carryingVehicle(other);
  if (!fittings) return;  // no passenger aboard (the player switched vehicles): not this stop's
  // The stored vehicle may enter again, for instance with another collider, and then refreshes the
  // animator; a different one cannot take over the running fill.
  if (fill_.inside() && fittings != carComp.get()) return;  // one vehicle at a time
  carComp = fittings;
  eng::SceneObject* seated = fittings->passenger.get();
  animator = seated->getComponent<eng::Animator>();
  // The animator may sit on the seated object or below it. It can stay null, which dropOff allows
  // for.
  if (!animator) animator = seated->getComponentInChildren<eng::Animator>(true);
  fill_.enter();
}

void QuestPersonDropPoint::onTriggerExit(eng::Collider& other) {
  if (!fill_.inside() || !other.bodyObject().compareTag("Vehicle")) return;
  // Compares the vehicle itself instead of calling carryingVehicle, so a vehicle whose seat has
  // been emptied meanwhile still ends its own fill.
  if (other.bodyObject().getComponentInParent<eng::CarComponents>() != carComp.get()) return;
  fill_.leave();
}

void QuestPersonDropPoint::onUpdate() {
  fill_.advance(engine().time().delta());
}

void QuestPersonDropPoint::onTriggerStay(eng::Collider& other) {
  // The active check stops a further stay callback from repeating the drop once dropOff has
  // deactivated the point.
  if (!fill_.full() || !object().activeInHierarchy()) return;
  eng::CarComponents* fittings = carryingVehicle(other);
  if (!fittings || fittings != carComp.get()) return;
  dropOff(*fittings->passenger.get());
}

void QuestPersonDropPoint::dropOff(eng::SceneObject& passenger) {
  // onTriggerStay has just matched carComp with a non-null vehicle, so this dereference relies on
  // being reached from there.
  eng::CarComponents& fittings = *carComp.get();
  showObject(zone, false);
  for (eng::Collider* c : object().getComponents<eng::Collider>()) c->setEnabled(false);
  for (eng::Collider* c : passenger.getComponents<eng::Collider>()) c->setEnabled(true);
  if (eng::Animator* a = animator.get()) {
    a->setBool("Idle", true);
    a->setBool("Sitting", false);
  }
  const eng::SceneObject* door = fittings.passengeEntryPoint.get();
  // Without a door point the passenger is placed at the vehicle's own position.
  const eng::Vec3 at = door ? door->transform().position() : fittings.transform().position();
  // Detached before being placed, so the passenger no longer moves with the vehicle and stays
  // behind when it drives off.
  passenger.setParent(nullptr);
  passenger.transform().setPositionAndRotation(at, eng::identityQuat());
  fittings.passenger = nullptr;
  fill_.finish();
  // Raised after the seat is cleared and the fill finished, so a handler finds the hand-over
  // already done.
  engine().events().raise(PartGoalMet{});
  engine().destroy(&passenger, kRemoveAfter);
  engine().destroy(&object(), kRemoveAfter);
  object().setActive(false);
}
