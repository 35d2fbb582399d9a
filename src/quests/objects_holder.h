#pragma once
// The player character's hands in a give-or-take exchange. PickUpObject and GiveObject clear the
// route and walk the character to the spot: 3 m/s and 250 degrees a second, straight there,
// until it stands exactly on the spot's position and heading. Then the character animator's
// current state restarts from 0 and its trigger is set ("PickingObject" for Grabbing,
// "GivingObject" for Giving, "PlaceObjects" for PlacingOnGround) and the state is Normal again.
// When the take or give animation state is left, GiveTakeObjAnim calls ObjectPickedUp (the held
// object shows in the hands, the world object hides) or ObjectDropped (the reverse); either
// advances the current quest.
//
// `instance` is the first holder created while none is live; a later one is ignored. The
// character animator is the game manager's thirdPersonAnimator, else the first Animator in this
// object's children.
//
// Hooks: onCreate, onUpdate.
// Scene fields: objects (held-object models, by index), isCar, isPlayer (kept, not read).
// State: playerStateForObjectGrabbing, currentObjHoldingIndex, targetPosition, targetRotation,
// objToDisableOrDisable.
// Operations: EnableRequiredObject(int), DisableRequriedObject(int), SetStateOfPlayer(int),
// ObjectPickedUp, ObjectDropped. PickUpObject and GiveObject take three arguments: code calls them.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/media/animator.h"

enum class PlayerStateForObjectGrabbing {
  Normal = 0,
  Grabbing = 1,
  Giving = 2,
  PlacingOnGround = 3
};
inline eng::EnumInfo describeEnum(PlayerStateForObjectGrabbing) {
  static constexpr eng::EnumValue values[] = {
      {"Normal", 0}, {"Grabbing", 1}, {"Giving", 2}, {"PlacingOnGround", 3}};
  return {"PlayerStateForObjectGrabbing", values};
}

class ObjectsHolder : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<ObjectsHolder> instance;
  static constexpr float kMoveSpeed = 3;
  static constexpr float kTurnSpeed = 250;

  std::vector<eng::ObjectRef> objects;
  PlayerStateForObjectGrabbing playerStateForObjectGrabbing = PlayerStateForObjectGrabbing::Normal;
  int currentObjHoldingIndex = 0;
  eng::Vec3 targetPosition{0};
  eng::Quat targetRotation{1, 0, 0, 0};
  eng::ObjectRef objToDisableOrDisable;
  bool isCar = false;
  bool isPlayer = true;

  void PickUpObject(int objTypeIndex, eng::SceneObject* pickingPos,
                    eng::SceneObject* _objToDisable);
  void GiveObject(int objTypeIndex, eng::SceneObject* givingPos, eng::SceneObject* _objToEnable);
  void ObjectPickedUp();
  void ObjectDropped();
  void EnableRequiredObject(int index);
  void DisableRequriedObject(int index);
  void SetStateOfPlayer(int state);

  eng::Animator* characterAnimator() const;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void approach(PlayerStateForObjectGrabbing state, int index, eng::SceneObject* spot,
                eng::SceneObject* worldObject);
  void setHeld(int index, bool shown);
};
