/*
 * Carries out a pick-up or hand-over in three stages. PickUpObject or GiveObject records the spot,
 * the index of the held object and its counterpart in the world; onUpdate then glides the
 * character to the spot and sets the animator trigger; ObjectPickedUp or ObjectDropped, called
 * when the animation state ends, swaps the two objects and reports the goal. The index and the
 * world object must stay unchanged between the first stage and the last, so a new approach before
 * the swap replaces the one under way.
 */
#include "quests/objects_holder.h"

#include "base/game_events.h"
#include "base/show_object.h"
#include "core/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

using H = ObjectsHolder;

void ObjectsHolder::describe(eng::TypeBuilder& t) {
  t.field("objects", &H::objects)
      .field("isCar", &H::isCar)
      .field("isPlayer", &H::isPlayer)
      .state("playerStateForObjectGrabbing", &H::playerStateForObjectGrabbing)
      .state("currentObjHoldingIndex", &H::currentObjHoldingIndex)
      .state("targetPosition", &H::targetPosition)
      .state("targetRotation", &H::targetRotation)
      .state("objToDisableOrDisable", &H::objToDisableOrDisable)
      .op("EnableRequiredObject", &H::EnableRequiredObject)
      .op("DisableRequriedObject", &H::DisableRequriedObject)
      .op("SetStateOfPlayer", &H::SetStateOfPlayer)
      .op("ObjectPickedUp", &H::ObjectPickedUp)
      .op("ObjectDropped", &H::ObjectDropped);
}

void ObjectsHolder::onCreate() {
  // The first holder keeps the place; a later one takes it only when the reference is empty.
  if (!instance) instance = this;
}

eng::Animator* ObjectsHolder::characterAnimator() const {
  if (GameManager* gm = GameManager::Instance.get())
    if (eng::Animator* a = gm->thirdPersonAnimator.get()) return a;
  return object().getComponentInChildren<eng::Animator>();
}

void ObjectsHolder::PickUpObject(int objTypeIndex, eng::SceneObject* pickingPos,
                                 eng::SceneObject* _objToDisable) {
  approach(PlayerStateForObjectGrabbing::Grabbing, objTypeIndex, pickingPos, _objToDisable);
}

void ObjectsHolder::GiveObject(int objTypeIndex, eng::SceneObject* givingPos,
                               eng::SceneObject* _objToEnable) {
  approach(PlayerStateForObjectGrabbing::Giving, objTypeIndex, givingPos, _objToEnable);
}

void ObjectsHolder::approach(PlayerStateForObjectGrabbing state, int index, eng::SceneObject* spot,
                             eng::SceneObject* worldObject) {
  // A null target with Off leaves the route line without a goal and stops further drawing; a line
  // already drawn stays until its period ends.
  engine().events().raise(RouteTo{nullptr, RouteDraw::Off});
  playerStateForObjectGrabbing = state;
  currentObjHoldingIndex = index;
  // Without a spot the target is the holder's own position and heading, so if it stays put the
  // next update counts as arrived and sets the trigger at once.
  const eng::Transform& at = spot ? spot->transform() : transform();
  targetPosition = at.position();
  targetRotation = at.rotation();
  objToDisableOrDisable = worldObject;
}

void ObjectsHolder::onUpdate() {
  const char* trigger = nullptr;
  switch (playerStateForObjectGrabbing) {
    case PlayerStateForObjectGrabbing::Grabbing:
      trigger = "PickingObject";
      break;
    case PlayerStateForObjectGrabbing::Giving:
      trigger = "GivingObject";
      break;
    case PlayerStateForObjectGrabbing::PlacingOnGround:
      trigger = "PlaceObjects";
      break;
    case PlayerStateForObjectGrabbing::Normal:
      return;
  }
  const float dt = engine().time().delta();
  eng::Transform& t = transform();
  // Both steps are scaled by the frame time, so the approach takes equally long at any frame rate.
  // Position and heading close in together, and the slower of the two decides the arrival.
  t.setPosition(eng::moveTowards(t.position(), targetPosition, kMoveSpeed * dt));
  t.setRotation(eng::rotateTowards(t.rotation(), targetRotation, kTurnSpeed * dt));
  // Arrived once on the spot's position and heading (within what a transform keeps exactly).
  if (glm::distance(t.position(), targetPosition) > 1e-3f ||
      eng::angleBetween(t.rotation(), targetRotation) > 0.01f)
    return;
  if (eng::Animator* a = characterAnimator()) {
    a->play(a->currentStateName(), 0, 0);
    a->setTrigger(trigger);
  }
  // Back to Normal so that the trigger is set once per approach. This happens without an animator
  // too; the held object changes only when ObjectPickedUp or ObjectDropped is called.
  playerStateForObjectGrabbing = PlayerStateForObjectGrabbing::Normal;
}

void ObjectsHolder::setHeld(int index, bool shown) {
  // An index outside the list does nothing: with three objects, 0 to 2 are accepted, -1 and 3
  // ignored. Showing one object does not hide the others.
  if (index < 0 || index >= static_cast<int>(objects.size())) return;
  showObject(objects[index], shown);
}

void ObjectsHolder::EnableRequiredObject(int index) {
  setHeld(index, true);
}

void ObjectsHolder::DisableRequriedObject(int index) {
  setHeld(index, false);
}

void ObjectsHolder::SetStateOfPlayer(int state) {
  // Values outside 1 to 3, such as 0 or 7, give Normal. The target is left alone, so a state set
  // here moves the character to the spot recorded last.
  playerStateForObjectGrabbing = state >= 1 && state <= 3
                                     ? static_cast<PlayerStateForObjectGrabbing>(state)
                                     : PlayerStateForObjectGrabbing::Normal;
}

void ObjectsHolder::ObjectPickedUp() {
  EnableRequiredObject(currentObjHoldingIndex);
  showObject(objToDisableOrDisable, false);
  // Raised after the swap, so the quest moves on with the held object showing and the world one
  // hidden. It is raised even when the index matched no object.
  engine().events().raise(PartGoalMet{});
}

void ObjectsHolder::ObjectDropped() {
  // The reverse swap: after GiveObject with index 2, objects[2] hides and the object passed along
  // with it appears.
  DisableRequriedObject(currentObjHoldingIndex);
  showObject(objToDisableOrDisable, true);
  engine().events().raise(PartGoalMet{});
}
