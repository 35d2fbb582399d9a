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

struct FollowCamera::Way {
  float room = 0;  // how far out from the look point the rig may stand along the way
  bool blocked = false;
  float ownReach = 0;  // how far out the target's own shapes reach along it
};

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
      .field("avoidWalls", &FollowCamera::avoidWalls)
      .field("nearestShare", &FollowCamera::nearestShare)
      .range(0, 1);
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

float FollowCamera::nearestDistance(float ownReach) const {
  const float reach =
      std::sqrt(distance * distance + (height - lookHeight) * (height - lookHeight));
  return std::min(reach, std::max(nearestShare * reach, ownReach + kWallMargin));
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
  const float wanted = headingOf(fwd) + (followBehind ? 0.0f : 180.0f) + headingOffset_;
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
  PhysicsWorld* world = avoidWalls ? engine().findSystem<PhysicsWorld>() : nullptr;
  Vec3 at;
  if (!world) {
    at = jump ? goal : me.position() + (goal - me.position()) * k;
  } else {
    QueryFilter filter;
    filter.ignoreBody = world->rigidbodyOf(*t);
    const Vec3 from = jump ? goal : me.position();
    const Vec3 to = clearPlace(*world, look, goal, from, *t, filter);
    // Eased towards the place, then pulled in front of whatever is between, so the rig comes in
    // at once and goes back out (or round) at its own pace.
    at = from + (to - from) * k;
    const Vec3 way = at - look;
    const float full = glm::length(way);
    if (full > 1e-3f) {
      const Way w = wayFrom(*world, look, way / full, full, *t, filter);
      if (w.blocked && w.room >= w.ownReach + kWallMargin) at = look + way / full * w.room;
    }
  }
  me.setPosition(at);
  me.lookAt(look);
  placed_ = true;
}

Vec3 FollowCamera::clearPlace(PhysicsWorld& world, const Vec3& look, const Vec3& goal,
                              const Vec3& from, const SceneObject& followed,
                              const QueryFilter& filter) {
  const Vec3 way = goal - look;
  const float reach = glm::length(way);
  if (reach < 1e-3f) return goal;
  const Vec3 dir = way / reach;
  const Way straight = wayFrom(world, look, dir, reach, followed, filter);
  if (!straight.blocked) return goal;
  if (straight.room >= nearestDistance(straight.ownReach)) return look + dir * straight.room;
  // No room behind: the nearest way round that is clear far enough. Nearest counts a turn about
  // the target, half a rise or fall (a view from higher or lower keeps what is ahead ahead, for
  // a player walking by this view; turned round it is not), half the turn from where the rig
  // stands (so it does not flick across to the other side), and a view short of the whole
  // distance; each way costs at least its turns, so the search stops once they alone cost more
  // than the best found.
  Vec3 now = from - look;
  now = glm::length(now) > 1e-3f ? glm::normalize(now) : dir;
  const float yaw = std::atan2(dir.x, dir.z);
  const float pitch = std::asin(std::clamp(dir.y, -1.0f, 1.0f));
  candidates_.clear();
  const int turns = static_cast<int>(std::round(3.14159265f / kYawStep));  // to half a turn
  for (int i = -turns + 1; i <= turns; ++i) {
    for (int j = -8; j <= 8; ++j) {
      const float p = pitch + static_cast<float>(j) * kPitchStep;
      if ((i == 0 && j == 0) || (j != 0 && (p < kLowestPitch || p > kHighestPitch))) continue;
      const float y = yaw + static_cast<float>(i) * kYawStep;
      const Vec3 c(std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p));
      const float cost = static_cast<float>(std::abs(i)) * kYawStep + 0.5f * std::abs(p - pitch) +
                         0.5f * std::acos(std::clamp(glm::dot(c, now), -1.0f, 1.0f));
      candidates_.push_back({cost, c});
    }
  }
  std::sort(candidates_.begin(), candidates_.end(),
            [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
  constexpr float kShortCost = 0.7854f;  // a view from next to nothing costs as a 45 degree turn
  Vec3 best = goal, roomiest = goal;
  float bestCost = 1e9f, mostRoom = 0;
  for (const Candidate& c : candidates_) {
    if (c.cost >= bestCost) break;
    const Way w = wayFrom(world, look, c.dir, reach, followed, filter);
    if (w.room >= nearestDistance(w.ownReach)) {
      const float cost = c.cost + kShortCost * (1 - w.room / reach);
      if (cost < bestCost) {
        bestCost = cost;
        best = look + c.dir * w.room;
      }
    } else if (w.room > mostRoom && w.room >= w.ownReach + kWallMargin) {
      mostRoom = w.room;
      roomiest = look + c.dir * w.room;
    }
  }
  // Hemmed in all round: the way with the most room, or, with none clear of the target itself,
  // where it would be, from where the front end draws the view inside what is in the way.
  return bestCost < 1e9f ? best : roomiest;
}

FollowCamera::Way FollowCamera::wayFrom(PhysicsWorld& world, const Vec3& look, const Vec3& dir,
                                        float length, const SceneObject& followed,
                                        const QueryFilter& filter) {
  Way w;
  w.ownReach = ownExit(world, look, dir, length, followed, filter);
  const float wall = firstWall(world, look, dir, length, followed, filter);
  w.blocked = wall >= 0;
  w.room = w.blocked ? wall - kWallMargin : length;
  return w;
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

float FollowCamera::ownExit(PhysicsWorld& world, const Vec3& look, const Vec3& dir, float length,
                            const SceneObject& followed, const QueryFilter& filter) {
  // How far the way runs inside the target's own shapes, found from the far end.
  world.raycastAllInto(hits_, look + dir * length, -dir, length, QueryFilter{});
  for (const RaycastHit& hit : hits_) {
    const bool own = (filter.ignoreBody && hit.rigidbody == filter.ignoreBody) ||
                     hit.object == &followed || hit.object->isDescendantOf(&followed);
    if (own) return length - hit.distance;
  }
  return 0;
}

}  // namespace eng
