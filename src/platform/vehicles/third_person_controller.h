#pragma once
// The on-foot character: walks and runs with the input model's axes, turns to face the way it
// goes, climbs ramps and steps, falls, and is stopped by walls and vehicles.
//
// A kinematic capsule moved by shape casts (no forces): each fixed step it lifts by stepOffset,
// sweeps its capsule the way it wants to go and slides along whatever it meets, then sets down
// on the ground found by a ray from the capsule's middle. Ground steeper than slopeLimit is not
// stood on: the character keeps off it, as off a wall. It needs a kinematic Rigidbody (so
// triggers see it and it pushes nothing) and a CapsuleCollider, both on its object, whose
// position is the character's feet. Its own colliders and triggers are passed by.
//
// Input: the axes (horizontalAxis, verticalAxis; "Horizontal" and "Vertical") move it relative to
// viewCamera's heading (the world's without one), as it was when the push began: a view that
// swings meanwhile (round a wall) does not turn a push held. A half push walks, a full push runs,
// in between in proportion. walkTo(point) takes over from the input and walks it there; arrived()
// tells when it is there (within 0.15 m across the ground), and the input takes over again.
// setInputEnabled(false) stops it taking the player's input (it still falls and walks to a
// point).
//
// The animator (optional) gets the speed across the ground (speedParameter, m/s) and whether it
// stands on ground (groundedParameter) every step.
//
// Hooks: onEnable, onFixedUpdate.
// Scene fields: walkSpeed, runSpeed, turnSpeed, gravity, stepOffset, slopeLimit, skinWidth,
// horizontalAxis, verticalAxis, viewCamera, animator, speedParameter, groundedParameter.
// State: grounded, groundSpeed, walkingToPoint, arrived, inputEnabled.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {

class Animator;
class CapsuleCollider;
class Rigidbody;

class ThirdPersonController : public Component {
 public:
  static void describe(TypeBuilder& t);

  float walkSpeed = 1.6f;  // m/s at half a push
  float runSpeed = 5;      // m/s at a full push
  float turnSpeed = 600;   // degrees per second
  float gravity = 20;      // m/s^2
  float stepOffset = 0.3f;
  float slopeLimit = 45;  // degrees
  float skinWidth = 0.03f;
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  ObjectRef viewCamera;
  Ref<Animator> animator;
  std::string speedParameter = "Speed";
  std::string groundedParameter = "Grounded";

  void walkTo(const Vec3& point);
  void stopWalking();
  bool walkingToPoint() const { return walking_; }
  bool arrived() const { return arrived_; }
  void setInputEnabled(bool on) { inputEnabled_ = on; }
  bool inputEnabled() const { return inputEnabled_; }
  // Turns to face a world point at once.
  void face(const Vec3& point);

  bool grounded() const { return grounded_; }
  // Speed across the ground in the last step, m/s.
  float groundSpeed() const { return groundSpeed_; }

 protected:
  void onEnable() override;
  void onFixedUpdate() override;

 private:
  struct Capsule {
    Vec3 bottom, top;  // centres of the end spheres
    float radius;
  };
  bool capsule(const Vec3& feet, Capsule& out) const;
  Vec3 wantedVelocity(const Vec3& feet);
  Vec3 slide(const Vec3& feet, Vec3 move);
  Vec3 settle(const Vec3& before, const Vec3& feet, float dt);
  bool walkable(const Vec3& normal) const;

  Ref<Rigidbody> body_;
  Ref<CapsuleCollider> collider_;
  bool inputEnabled_ = true;
  bool steering_ = false;      // a push is held
  Vec3 viewForward_{0, 0, 1};  // the view's flat heading when it began
  bool walking_ = false;
  bool arrived_ = false;
  Vec3 walkTarget_{0};
  bool grounded_ = false;
  float fallSpeed_ = 0;
  float groundSpeed_ = 0;
};

}  // namespace eng
