/*
 * Holds one body's settings and passes changes and forces to the Bullet world it is registered
 * with. onEnable registers it and onDisable or the destructor takes it out; while world_ is null
 * the stored fields stand in. Motion calls ask the world for a live body first and fall back to
 * those fields, since the world may return none. Changes of mass, kinematic mode and centre of
 * mass go through changed(), gravity and constraints through bodySettingsChanged, and drag values
 * are just stored.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/physics_world.h"

namespace eng {

namespace {

void refuse(const Rigidbody& rb, const char* what, float value, float kept) {
  Log::error("Rigidbody on \"" + rb.object().name() + "\": " + what + " " + std::to_string(value) +
             " refused; kept " + std::to_string(kept));
}

// The inertia tensor in world space times a vector, from Bullet's inverse diagonal; an axis with
// no inverse inertia (frozen) gives nothing.
btVector3 inertiaTimes(const btRigidBody& b, const btVector3& v) {
  const btMatrix3x3& basis = b.getWorldTransform().getBasis();
  const btVector3 inv = b.getInvInertiaDiagLocal();
  // A vector on the left multiplies by the transpose, which for a rotation is its inverse.
  btVector3 local = v * basis;  // into the body frame
  // An inverse inertia of 0.5 turns a component of 3 into 6; the zero test keeps a frozen axis
  // from dividing by zero.
  for (int i = 0; i < 3; ++i) local[i] = inv[i] != 0 ? local[i] / inv[i] : 0;
  return basis * local;
}

}  // namespace

void Rigidbody::describe(TypeBuilder& t) {
  // Written through the setters, so a change from data or a script reaches the simulation.
  // A mass far from the bodies it meets (1e-30 kg) makes the solver's impulses blow up; a
  // crate weighs a few kilograms, a loaded truck some tonnes.
  t.field("mass", &Rigidbody::mass_, &Rigidbody::setMass)
      .range(0.01, 100000)
      .field("drag", &Rigidbody::drag_, &Rigidbody::setDrag)
      .atLeast(0)
      .field("angularDrag", &Rigidbody::angularDrag_, &Rigidbody::setAngularDrag)
      .atLeast(0)
      .field("useGravity", &Rigidbody::useGravity_, &Rigidbody::setUseGravity)
      .field("isKinematic", &Rigidbody::isKinematic_, &Rigidbody::setIsKinematic)
      .field("constraints", &Rigidbody::constraints_, &Rigidbody::setConstraints)
      .state("velocity", &Rigidbody::velocity)
      .state("angularVelocity", &Rigidbody::angularVelocity)
      .state("isSleeping", &Rigidbody::isSleeping);
}

Rigidbody::~Rigidbody() {
  // Covers destruction while still registered, so the world is not left with a body whose
  // component is gone.
  if (world_) world_->removeBody(*this);
}

void Rigidbody::onEnable() {
  // Scene data may hold anything; the simulation needs a positive mass.
  if (!(mass_ > 0) || !std::isfinite(mass_)) {
    // Logged before the assignment, so the message still shows the bad value.
    refuse(*this, "mass", mass_, 1);
    mass_ = 1;
  }
  engine().system<PhysicsWorld>().backend().addBody(*this);
}

void Rigidbody::onDisable() {
  if (world_) world_->removeBody(*this);
}

void Rigidbody::changed() {
  if (world_) world_->bodyChanged(*this);
}

void Rigidbody::setMass(float m) {
  // Zero, negative, NaN and infinite masses all end here, before the stored mass or the world is
  // touched.
  if (!(m > 0) || !std::isfinite(m)) return refuse(*this, "mass", m, mass_);
  mass_ = m;
  changed();
}

void Rigidbody::setDrag(float d) {
  // Zero is allowed here, unlike for mass. The world is not notified of a new drag.
  if (!(d >= 0) || !std::isfinite(d)) return refuse(*this, "drag", d, drag_);
  drag_ = d;
}

void Rigidbody::setAngularDrag(float d) {
  if (!(d >= 0) || !std::isfinite(d)) return refuse(*this, "angular drag", d, angularDrag_);
  angularDrag_ = d;
}

void Rigidbody::setUseGravity(bool on) {
  useGravity_ = on;
  if (world_) world_->bodySettingsChanged(*this);
}

void Rigidbody::setIsKinematic(bool on) {
  // Setting the same mode again must not wipe the velocities below.
  if (on == isKinematic_) return;
  isKinematic_ = on;
  // Cleared before changed(), so the world finds the stored motion already at rest.
  velocity_ = Vec3(0);
  angularVelocity_ = Vec3(0);
  changed();
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  if (world_) world_->bodySettingsChanged(*this);
}

Vec3 Rigidbody::velocity() const {
  if (world_)
    if (btRigidBody* b = world_->liveBody(*this)) return toVec(b->getLinearVelocity());
  return velocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
  if (isKinematic_) return;
  if (world_) {
    if (btRigidBody* b = world_->liveBodyToChange(*this)) {
      // The factor is 0 on a frozen axis: (3, 4, 0) with factor (1, 0, 1) becomes (3, 0, 0).
      b->setLinearVelocity(toBt(v) * b->getLinearFactor());
      // Bullet does not move a sleeping body, so without this the new velocity would have no
      // effect yet.
      b->activate(true);
      return;
    }
  }
  velocity_ = v;
}

Vec3 Rigidbody::angularVelocity() const {
  if (world_)
    if (btRigidBody* b = world_->liveBody(*this)) return toVec(b->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
  if (isKinematic_) return;
  if (world_) {
    if (btRigidBody* b = world_->liveBodyToChange(*this)) {
      b->setAngularVelocity(toBt(w) * b->getAngularFactor());
      b->activate(true);
      return;
    }
  }
  angularVelocity_ = w;
}

// A force is taken up during the step; an impulse or a velocity change moves the body at once,
// which the world must hear of.
btRigidBody* Rigidbody::liveFor(ForceMode mode) const {
  const bool atOnce = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  // Uses world_ unchecked, so callers test it first; the result can still be null.
  return atOnce ? world_->liveBodyToChange(*this) : world_->liveBody(*this);
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
  if (isKinematic_ || !world_) return;
  btRigidBody* b = liveFor(mode);
  if (!b) return;
  const btVector3 f = toBt(force);
  switch (mode) {
    case ForceMode::Force:
      b->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by mass when it integrates, so this cancels it: 10 on a 1500 kg body is
      // applied as 15000 and accelerates it by 10.
      b->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      b->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Set directly, so mass plays no part; the factor must be applied by hand, as
      // applyCentralImpulse would do itself.
      b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor());
      break;
  }
  b->activate(true);
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
  if (isKinematic_ || !world_) return;
  btRigidBody* b = liveFor(mode);
  if (!b) return;
  const btVector3 t = toBt(torque);
  switch (mode) {
    case ForceMode::Force:
      b->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // The factor comes before the inertia, because a tilted body's inertia mixes the axes and
      // would spread a frozen axis's share onto free ones.
      b->applyTorque(inertiaTimes(*b, t * b->getAngularFactor()));
      break;
    case ForceMode::Impulse:
      b->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
      break;
  }
  b->activate(true);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode) {
  if (isKinematic_ || !world_) return;
  btRigidBody* b = liveFor(mode);
  if (!b) return;
  // Bullet takes the offset from the centre of mass, in world axes, not a world position.
  const btVector3 rel = toBt(worldPosition) - b->getCenterOfMassPosition();
  const btVector3 f = toBt(force);
  switch (mode) {
    case ForceMode::Force:
      b->applyForce(f, rel);
      break;
    case ForceMode::Acceleration:
      // Scaling by mass makes only the centre's acceleration independent of mass; the spin still
      // depends on the inertia.
      b->applyForce(f * mass_, rel);
      break;
    case ForceMode::Impulse:
      b->applyImpulse(f, rel);
      break;
    case ForceMode::VelocityChange:
      b->applyImpulse(f * mass_, rel);
      break;
  }
  b->activate(true);
}

void Rigidbody::addExplosionForce(float force, const Vec3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
  if (isKinematic_ || !world_ || !world_->liveBody(*this)) return;
  const Vec3 com = worldCenterOfMass();
  const float distance = glm::length(com - position);
  // A radius of zero or less skips this test and the falloff. At exactly the radius the push goes
  // on with strength zero.
  if (radius > 0 && distance > radius) return;
  // With force 100, radius 10 and distance 4 the falloff is 0.6, a push of 60.
  const float falloff = radius > 0 ? 1 - distance / radius : 1;
  // Only the direction uses the lowered origin; the distance above is from the real position, so
  // the modifier does not weaken the push.
  const Vec3 origin = position - Vec3(0, upwardsModifier, 0);
  Vec3 dir = normalizeOrZero(com - origin);
  // An explosion right at the centre has no direction of its own; it throws the body upwards.
  if (dir == Vec3(0)) dir = kUp;
  addForce(dir * (force * falloff), mode);
}

void Rigidbody::sleep() {
  if (world_) {
    if (btRigidBody* b = world_->liveBodyToChange(*this)) {
      if (isKinematic_) return;
      // Zeroed so that the body does not resume its old motion when woken.
      b->setLinearVelocity(btVector3(0, 0, 0));
      b->setAngularVelocity(btVector3(0, 0, 0));
      b->setActivationState(ISLAND_SLEEPING);
      return;
    }
  }
  sleeping_ = true;
  velocity_ = angularVelocity_ = Vec3(0);
}

void Rigidbody::wakeUp() {
  // Cleared even when a live body exists, so an earlier sleep() made outside the world does not
  // linger.
  sleeping_ = false;
  if (world_)
    if (btRigidBody* b = world_->liveBody(*this)) b->activate(true);
}

bool Rigidbody::isSleeping() const {
  if (isKinematic_) return false;
  if (world_)
    if (btRigidBody* b = world_->liveBody(*this)) return b->getActivationState() == ISLAND_SLEEPING;
  return sleeping_;
}

Vec3 Rigidbody::centerOfMass() const {
  if (world_) return world_->centerOfMassOffset(*this);
  // Outside the world the colliders' own centre is not worked out, so an unset centre reads as
  // zero.
  return hasCenterOfMass_ ? centerOfMass_ : Vec3(0);
}

void Rigidbody::setCenterOfMass(const Vec3& local) {
  if (!std::isfinite(local.x) || !std::isfinite(local.y) || !std::isfinite(local.z)) {
    Log::error("Rigidbody on \"" + object().name() +
               "\": a centre of mass that is not finite was "
               "refused");
    return;
  }
  hasCenterOfMass_ = true;
  centerOfMass_ = local;
  changed();
}

void Rigidbody::resetCenterOfMass() {
  // With nothing set there is nothing to undo, and the world need not be told.
  if (!hasCenterOfMass_) return;
  hasCenterOfMass_ = false;
  changed();
}

Vec3 Rigidbody::pointVelocity(const Vec3& worldPoint) const {
  if (world_)
    if (btRigidBody* b = world_->liveBody(*this))
      return toVec(b->getVelocityInLocalPoint(toBt(worldPoint) - b->getCenterOfMassPosition()));
  // Spin (0, 2, 0) at an offset of (3, 0, 0) adds (0, 0, -6).
  return velocity_ + glm::cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (world_) {
    if (btRigidBody* b = world_->liveBody(*this)) return toVec(b->getCenterOfMassPosition());
    const Transform& t = object().transform();
    // The offset is unscaled, so it is rotated and moved but the object's scale is left out.
    return t.position() + t.rotation() * world_->centerOfMassOffset(*this);
  }
  return object().transform().position();
}

}  // namespace eng
