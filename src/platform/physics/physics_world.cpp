/*
 * Forms the engine's side of physics: it owns the BulletWorld and hands steps, settings and
 * queries on to it, keeping no other state. Loose layer and trigger arguments are first packed
 * into a QueryFilter, so both styles of query take the same path. Shape casts do more: they reject
 * sizes and sweeps that make no sense, build a temporary Bullet shape with its starting pose, and
 * pass both to shapeCast.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"

namespace eng {

namespace {

// ignoreBody keeps its null default, so queries made this way pass by no body's colliders.
QueryFilter filterOf(LayerMask mask, bool hitTriggers) {
  QueryFilter f;
  f.layerMask = mask;
  f.hitTriggers = hitTriggers;
  return f;
}

// False if a component is NaN or infinite; such a value would otherwise end up in a Bullet
// transform or shape.
bool finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The sweep's direction and length, or false when it cannot hit anything.
bool sweepOf(const Vec3& origin, const Vec3& direction, float maxDistance, Vec3& unit,
             float& length) {
  unit = normalizeOrZero(direction);
  // Written as !(x > 0) so that a NaN distance is refused too; x <= 0 would be false for NaN and
  // let it through.
  if (unit == Vec3(0) || !(maxDistance > 0) || !finite(origin)) return false;
  // An infinite distance is accepted and becomes 10000, while 25 stays 25.
  length = std::min(maxDistance, PhysicsWorld::kMaxRayDistance);
  return true;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine&) : impl_(std::make_unique<BulletWorld>()) {}
// Defaulted here and not in the header, because unique_ptr needs the complete BulletWorld to
// delete it and the header only declares the name.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) {
  impl_->step(dt);
}

Vec3 PhysicsWorld::gravity() const {
  return impl_->gravity();
}
void PhysicsWorld::setGravity(const Vec3& g) {
  impl_->setGravity(g);
}

// Unlike the shape casts, the ray queries check nothing here: origin, direction and distance reach
// the backend as given.
std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction,
                                                float maxDistance, LayerMask layerMask,
                                                bool hitTriggers) {
  return impl_->raycast(origin, direction, maxDistance, filterOf(layerMask, hitTriggers));
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction,
                                                float maxDistance, const QueryFilter& filter) {
  return impl_->raycast(origin, direction, maxDistance, filter);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, LayerMask layerMask,
                                                 bool hitTriggers) {
  std::vector<RaycastHit> out;
  impl_->raycastAll(out, origin, direction, maxDistance, filterOf(layerMask, hitTriggers));
  return out;
}

void PhysicsWorld::raycastAllInto(std::vector<RaycastHit>& out, const Vec3& origin,
                                  const Vec3& direction, float maxDistance, LayerMask layerMask,
                                  bool hitTriggers) {
  impl_->raycastAll(out, origin, direction, maxDistance, filterOf(layerMask, hitTriggers));
}

void PhysicsWorld::raycastAllInto(std::vector<RaycastHit>& out, const Vec3& origin,
                                  const Vec3& direction, float maxDistance,
                                  const QueryFilter& filter) {
  impl_->raycastAll(out, origin, direction, maxDistance, filter);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius,
                                                   LayerMask layerMask, bool hitTriggers) {
  std::vector<Collider*> out;
  impl_->overlapSphere(out, center, radius, filterOf(layerMask, hitTriggers));
  return out;
}

void PhysicsWorld::overlapSphereInto(std::vector<Collider*>& out, const Vec3& center, float radius,
                                     const QueryFilter& filter) {
  impl_->overlapSphere(out, center, radius, filter);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(const Vec3& origin, float radius,
                                                   const Vec3& direction, float maxDistance,
                                                   const QueryFilter& filter) {
  Vec3 unit;
  float length = 0;
  // A radius of 0 is allowed and sweeps a point; negative, NaN and infinite ones give no hit.
  if (!(radius >= 0) || !std::isfinite(radius) ||
      !sweepOf(origin, direction, maxDistance, unit, length))
    return std::nullopt;
  const btSphereShape sphere(radius);
  // The shape lives on this stack frame, so shapeCast must not keep it after returning. The same
  // holds for the box and the capsule below.
  return impl_->shapeCast(sphere, toBt(origin, identityQuat()), unit, length, filter);
}

std::optional<RaycastHit> PhysicsWorld::boxCast(const Vec3& center, const Vec3& halfExtents,
                                                const Quat& orientation, const Vec3& direction,
                                                float maxDistance, const QueryFilter& filter) {
  Vec3 unit;
  float length = 0;
  // finite must stay in this test, since a NaN extent would pass the < 0 comparisons. Zero extents
  // are allowed, for a flat box.
  if (!finite(halfExtents) || halfExtents.x < 0 || halfExtents.y < 0 || halfExtents.z < 0 ||
      !sweepOf(center, direction, maxDistance, unit, length))
    return std::nullopt;
  btBoxShape box(toBt(halfExtents));
  // Bullet keeps its margin inside the box; a thin box needs a thinner one.
  const float smallest = std::min(halfExtents.x, std::min(halfExtents.y, halfExtents.z));
  // Half extents (0.5, 0.5, 0.5) give min(0.04, 0.1) = 0.04, while (1, 0.1, 1) gives min(0.04,
  // 0.02) = 0.02. The thinner margin takes over once the smallest half extent is below 0.2.
  box.setMargin(std::min(0.04f, 0.2f * smallest));
  // The caller's quaternion may have drifted from unit length, and the pose needs a pure rotation.
  return impl_->shapeCast(box, toBt(center, glm::normalize(orientation)), unit, length, filter);
}

std::optional<RaycastHit> PhysicsWorld::capsuleCast(const Vec3& point1, const Vec3& point2,
                                                    float radius, const Vec3& direction,
                                                    float maxDistance, const QueryFilter& filter) {
  Vec3 unit;
  float length = 0;
  // Only point2 is checked for finiteness here; point1 goes through sweepOf as the origin.
  if (!(radius >= 0) || !std::isfinite(radius) || !finite(point2) ||
      !sweepOf(point1, direction, maxDistance, unit, length))
    return std::nullopt;
  const Vec3 axis = point2 - point1;
  // Below 1e-6 the centres practically coincide and axis / span has no reliable direction, so no
  // turn is made and the capsule is close to a sphere.
  const float span = glm::length(axis);
  // The capsule's own axis is Y: turn it onto the line between the two centres.
  const Quat turn = span > 1e-6f ? glm::rotation(kUp, axis / span) : identityQuat();
  // Bullet's capsule height is the distance between the end centres, without the caps. Centres at
  // y = 1 and y = 3 with radius 0.5 give a span of 2, a capsule 3 tall in all, placed at their
  // midpoint y = 2.
  const btCapsuleShape capsule(radius, span);
  return impl_->shapeCast(capsule, toBt(0.5f * (point1 + point2), turn), unit, length, filter);
}

Rigidbody* PhysicsWorld::rigidbodyOf(const SceneObject& o) const {
  return impl_->bodyFor(o);
}

// Gives a reference and not a snapshot, so a caller comparing two steps must copy the counters in
// between.
const PhysicsStats& PhysicsWorld::lastStepStats() const {
  return impl_->stats();
}

void PhysicsWorld::syncTransforms() {
  impl_->syncTransforms();
}

}  // namespace eng
