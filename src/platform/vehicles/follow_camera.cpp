#include "platform/vehicles/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"

namespace eng {

namespace {

// The heading of a direction in degrees: 0 along +Z, 90 along +X.
float headingOf(const Vec3& dir) {
  return std::atan2(dir.x, dir.z) * kRad2Deg;
}

// The signed smallest turn from a to b, in degrees.
float turnBetween(float a, float b) {
  return std::remainder(b - a, 360.0f);
}

// How thick a collider is at its thinnest, in metres, as scaled (planes count as walls).
float thinnest(const Collider& c) {
  const Vec3 s = glm::abs(c.object().transform().lossyScale());
  const float least = std::min({s.x, s.y, s.z});
  if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    const Vec3 e = box->size() * s;
    return std::min({e.x, e.y, e.z});
  }
  if (const auto* ball = dynamic_cast<const SphereCollider*>(&c))
    return 2 * ball->radius() * std::max({s.x, s.y, s.z});
  if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c))
    return 2 * capsule->radius() * least;
  return FollowCamera::kMinThickness;
}

}  // namespace

void FollowCamera::describe(TypeBuilder& t) {
  t.field("target", &FollowCamera::target, &FollowCamera::setTarget)
      .field("distance", &FollowCamera::distance)
      .atLeast(0)
      .field("height", &FollowCamera::height)
      .field("lookHeight", &FollowCamera::lookHeight)
      .field("positionDamping", &FollowCamera::positionDamping)
      .atLeast(0)
      .field("rotationDamping", &FollowCamera::rotationDamping)
      .atLeast(0)
      .field("followBehind", &FollowCamera::followBehind)
      .field("avoidWalls", &FollowCamera::avoidWalls);
}

void FollowCamera::setTarget(ObjectRef t) {
  target = t;
  placed_ = false;
}

void FollowCamera::setHeading(float degrees) {
  heading_ = degrees;
}

float FollowCamera::positionBlend(float dt) const {
  return 1.0f - std::exp(-positionDamping * dt);
}

void FollowCamera::snap() {
  place(0, true);
}

void FollowCamera::onEnable() {
  placed_ = false;
}

void FollowCamera::onLateUpdate() {
  place(engine().time().frameDelta(), false);
}

void FollowCamera::place(float dt, bool now) {
  SceneObject* t = target.get();
  if (!t) return;
  if (t != lastTarget_) {
    lastTarget_ = t;
    placed_ = false;
  }
  const bool jump = now || !placed_;
  const Vec3 tp = t->transform().position();
  const Vec3 fwd = t->transform().forward();
  const bool hasHeading = fwd.x * fwd.x + fwd.z * fwd.z > 1e-6f;
  const float wanted = headingOf(fwd) + (followBehind ? 0.0f : 180.0f);
  if (hasHeading && (jump || rotationDamping > 0)) {
    const float k = jump ? 1.0f : 1.0f - std::exp(-rotationDamping * dt);
    heading_ += turnBetween(heading_, wanted) * k;
  }
  const float h = heading_ * kDeg2Rad;
  const Vec3 back(-std::sin(h) * distance, height, -std::cos(h) * distance);
  const Vec3 goal = tp + back;
  Transform& me = transform();
  const float k = jump ? 1.0f : positionBlend(dt);
  const Vec3 look = tp + Vec3(0, lookHeight, 0);
  // Pulled in from the smoothed place each frame, so the rig comes in at once and goes back out
  // at its own pace.
  Vec3 at = jump ? goal : me.position() + (goal - me.position()) * k;
  if (avoidWalls) at = clearOfWalls(look, at, glm::length(goal - look), *t);
  me.setPosition(at);
  me.lookAt(look);
  placed_ = true;
}

float FollowCamera::firstWall(PhysicsWorld& world, const Vec3& from, const Vec3& dir, float length,
                              const SceneObject& followed, const QueryFilter& filter) {
  world.raycastAllInto(hits_, from, dir, length, filter);
  for (const RaycastHit& hit : hits_) {
    if (!hit.collider || thinnest(*hit.collider) < kMinThickness) continue;
    if (hit.object == &followed || hit.object->isDescendantOf(&followed)) continue;
    return hit.distance;
  }
  return -1;
}

float FollowCamera::ownExit(PhysicsWorld& world, const Vec3& look, const Vec3& to,
                            const SceneObject& followed, const QueryFilter& filter) {
  // How far the way runs inside the target's own shapes, found from the far end.
  const Vec3 way = to - look;
  const float full = glm::length(way);
  world.raycastAllInto(hits_, to, -way / full, full, QueryFilter{});
  for (const RaycastHit& hit : hits_) {
    const bool own = (filter.ignoreBody && hit.rigidbody == filter.ignoreBody) ||
                     hit.object == &followed || hit.object->isDescendantOf(&followed);
    if (own) return full - hit.distance;
  }
  return 0;
}

Vec3 FollowCamera::clearOfWalls(const Vec3& look, const Vec3& to, float reach,
                                const SceneObject& followed) {
  PhysicsWorld* world = engine().findSystem<PhysicsWorld>();
  const Vec3 way = to - look;
  const float full = glm::length(way);
  if (!world || full < 1e-3f) return to;
  const Vec3 dir = way / full;
  QueryFilter filter;
  filter.ignoreBody = world->rigidbodyOf(followed);
  const float blocked = firstWall(*world, look, dir, full, followed, filter);
  if (blocked < 0) return to;
  const float before = blocked - kWallMargin;
  if (before >= ownExit(*world, look, to, followed, filter) + kWallMargin)
    return look + dir * before;
  // No room in front of it (the character at a van's far door, a van backed against a wall):
  // the rig swings up over the obstacle at its distance, to the lowest clear way, so the view
  // looks down on the target instead of from inside what hides it. At its whole distance, not
  // the pulled-in one it may be coming out from: under a roof a short swing would perch it just
  // over the target's roof, a view of nothing else.
  const float flat = std::sqrt(dir.x * dir.x + dir.z * dir.z);
  if (flat < 1e-3f) return to;
  const Vec3 across(dir.x / flat, 0, dir.z / flat);
  for (float pitch = std::asin(std::clamp(dir.y, -1.0f, 1.0f)) + kRiseStep; pitch <= kHighestRise;
       pitch += kRiseStep) {
    const Vec3 up = across * std::cos(pitch) + Vec3(0, std::sin(pitch), 0);
    if (firstWall(*world, look, up, reach, followed, filter) < 0) return look + up * reach;
  }
  return to;
}

}  // namespace eng
