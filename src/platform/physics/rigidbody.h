#pragma once
// A rigid body: makes its object, and the colliders on it and on descendants without a nearer
// body, move as one simulated solid.
//
// Dynamic bodies are moved by the simulation; after each fixed step their object's world
// position and rotation are written back. Moving the object from game code teleports the body
// (its velocity is kept). Kinematic bodies follow their object's transform, push dynamic bodies
// out of the way and are never pushed themselves. Switching between the two is allowed at any
// time; the velocity starts from zero after a switch.
//
// The centre of mass is the volume-weighted centre of the body's solid colliders unless set (a
// car sets it low); forces and impulses without a position act there, and the inertia is taken
// about it. Velocities are in world space (angular in radians per second). Calls made while the
// body is not in the world (disabled, or its object inactive) change the stored state that is used
// when it comes back; forces are then dropped.
//
// Disabling the component takes the body out of the simulation; its colliders then act as
// static colliders (or join a body further up) until it is enabled again.
//
// Scene fields, each written through its setter: mass (1, above 0), drag (0, at least 0),
// angularDrag (0.05, at least 0), useGravity (true), isKinematic (false), constraints
// (RigidbodyConstraints flags as an integer, 0). State: velocity, angularVelocity, isSleeping.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

class btRigidBody;

namespace eng {

class BulletWorld;

class Rigidbody : public Component {
 public:
  static void describe(TypeBuilder& t);
  ~Rigidbody() override;

  float mass() const { return mass_; }
  // Must be positive and finite; anything else is refused with an error.
  void setMass(float m);
  // Each step, velocity is scaled by max(0, 1 - drag * dt) before forces apply.
  float drag() const { return drag_; }
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void setIsKinematic(bool on);
  RigidbodyConstraints constraints() const { return constraints_; }
  void setConstraints(RigidbodyConstraints c);

  // Setting a velocity wakes the body; kinematic bodies report the velocity of their last move
  // and ignore being set.
  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(const Vec3& w);

  // Forces wake the body and are ignored by kinematic bodies.
  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const Vec3& force, const Vec3& worldPosition,
                          ForceMode mode = ForceMode::Force);
  // A push away from `position`: full `force` at the explosion point, falling linearly to zero
  // at `radius` (radius 0: full force at any distance; beyond the radius: nothing). The push
  // acts at the centre of mass, along the line from the explosion point moved down by
  // `upwardsModifier` (so a positive modifier lifts bodies as well as pushing them away); an
  // explosion exactly at the centre of mass pushes straight up.
  void addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // A sleeping body is not simulated until something touches it or it is woken.
  void sleep();
  void wakeUp();
  bool isSleeping() const;

  // World position of the centre of mass.
  Vec3 worldCenterOfMass() const;
  // The centre of mass in the object's frame (unscaled). Setting it fixes it there whatever the
  // colliders are, until reset; values that are not finite are refused.
  Vec3 centerOfMass() const;
  void setCenterOfMass(const Vec3& local);
  void resetCenterOfMass();
  // The velocity of the body's material at a world point (linear plus angular about the centre
  // of mass): what a wheel's contact patch or a bumper is moving at.
  Vec3 pointVelocity(const Vec3& worldPoint) const;

 private:
  friend class BulletWorld;
  void changed();
  btRigidBody* liveFor(ForceMode mode) const;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

  bool hasCenterOfMass_ = false;
  Vec3 centerOfMass_{0};

  // Used while the body is out of the world.
  Vec3 velocity_{0};
  Vec3 angularVelocity_{0};
  bool sleeping_ = false;

  BulletWorld* world_ = nullptr;  // set while registered
  int slot_ = -1;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng
