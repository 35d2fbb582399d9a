/*
 * Moves a capsule character by shape casts, in a fixed order within each physics step.
 * onFixedUpdate asks wantedVelocity for a velocity from the walk target or the input axes, lifts
 * the capsule, lets slide carry it across and settle choose the final height, then writes the pose
 * and the animator values. settle decides grounded_ and fallSpeed_, and the next step reads them
 * to choose its lift and the length of its ground ray. Positions passed between these methods are
 * the character's feet, which capsule() turns into a world-space shape.
 */
#include "platform/vehicles/third_person_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/media/animator.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace eng {

namespace {

constexpr float kArriveDistance = 0.15f;
// How far below its feet a walking character still finds the ground it walks on, so it follows
// a ramp down instead of hopping off it.
constexpr float kGroundSnap = 0.25f;

Vec3 flat(Vec3 v) {
  v.y = 0;
  return v;
}

}  // namespace

void ThirdPersonController::describe(TypeBuilder& t) {
  t.field("walkSpeed", &ThirdPersonController::walkSpeed)
      .atLeast(0)
      .field("runSpeed", &ThirdPersonController::runSpeed)
      .atLeast(0)
      .field("turnSpeed", &ThirdPersonController::turnSpeed)
      .atLeast(0)
      .field("gravity", &ThirdPersonController::gravity)
      .atLeast(0)
      .field("stepOffset", &ThirdPersonController::stepOffset)
      .range(0, 2)
      .field("slopeLimit", &ThirdPersonController::slopeLimit)
      .range(0, 89)
      .field("skinWidth", &ThirdPersonController::skinWidth)
      .range(0.001, 0.5)
      .field("horizontalAxis", &ThirdPersonController::horizontalAxis)
      .field("verticalAxis", &ThirdPersonController::verticalAxis)
      .field("viewCamera", &ThirdPersonController::viewCamera)
      .field("animator", &ThirdPersonController::animator)
      .field("speedParameter", &ThirdPersonController::speedParameter)
      .field("groundedParameter", &ThirdPersonController::groundedParameter)
      .state("grounded", &ThirdPersonController::grounded)
      .state("groundSpeed", &ThirdPersonController::groundSpeed)
      .state("walkingToPoint", &ThirdPersonController::walkingToPoint)
      .state("arrived", &ThirdPersonController::arrived)
      .state("inputEnabled", &ThirdPersonController::inputEnabled);
}

void ThirdPersonController::onEnable() {
  body_ = object().getComponent<Rigidbody>();
  collider_ = object().getComponent<CapsuleCollider>();
  // A missing part is only reported here; without a collider onFixedUpdate returns early, so the
  // character stays where it is.
  if (!body_ || !collider_)
    Log::error("ThirdPersonController on \"" + object().path() +
               "\" needs a kinematic Rigidbody and a CapsuleCollider on the same object");
  fallSpeed_ = 0;
}

void ThirdPersonController::walkTo(const Vec3& point) {
  walkTarget_ = point;
  walking_ = true;
  arrived_ = false;
}

void ThirdPersonController::stopWalking() {
  walking_ = false;
}

void ThirdPersonController::face(const Vec3& point) {
  const Vec3 d = flat(point - transform().position());
  // A point straight above or below gives no heading, so the rotation is left alone.
  if (glm::length(d) < 1e-4f) return;
  transform().setRotation(lookRotation(glm::normalize(d)));
}

bool ThirdPersonController::walkable(const Vec3& normal) const {
  // The normal's y is the cosine of the slope: a limit of 45 degrees accepts y from about 0.707
  // up. The small tolerance keeps a slope exactly at the limit from failing by rounding.
  return normal.y >= std::cos(slopeLimit * kDeg2Rad) - 1e-4f;
}

bool ThirdPersonController::capsule(const Vec3& feet, Capsule& out) const {
  const CapsuleCollider* c = collider_.get();
  if (!c) return false;
  const Vec3 s = transform().lossyScale();
  out.radius = c->radius() * std::max(std::abs(s.x), std::abs(s.z));
  // Half the distance between the sphere centres: height 1.8 and radius 0.3 give 0.9 - 0.3 = 0.6.
  // A capsule shorter than its own width becomes a sphere instead of turning inside out.
  const float half = std::max(0.0f, c->height() * std::abs(s.y) * 0.5f - out.radius);
  const Vec3 centre = feet + c->center() * s;
  out.bottom = centre - Vec3(0, half, 0);
  out.top = centre + Vec3(0, half, 0);
  return true;
}

Vec3 ThirdPersonController::wantedVelocity(const Vec3& feet) {
  // A walk target is followed even while input is disabled, because this comes before the
  // inputEnabled_ check.
  if (walking_) {
    const Vec3 d = flat(walkTarget_ - feet);
    const float dist = glm::length(d);
    if (dist <= kArriveDistance) {
      walking_ = false;
      arrived_ = true;
      return Vec3(0);
    }
    const float dt = engine().time().fixedDelta();
    // Capping at dist / dt keeps one step from passing the target when walkSpeed is high.
    return d / dist * std::min(walkSpeed, dist / dt);
  }
  if (!inputEnabled_) return Vec3(0);
  const Input& in = engine().system<Input>();
  Vec3 push(in.axis(horizontalAxis), 0, in.axis(verticalAxis));
  // A diagonal push of (1, 1) has length 1.41 and is capped at 1, so diagonals are no faster.
  const float amount = std::min(1.0f, glm::length(push));
  // Below this the push counts as released, so the next one takes the view's heading afresh. It
  // also keeps the division below away from zero.
  if (amount < 0.05f) {
    steering_ = false;
    return Vec3(0);
  }
  push /= glm::length(push);
  // The view's heading is taken when a push starts and kept while it lasts: a follow camera
  // that swings round a wall the character walks along would otherwise turn the push with it,
  // into the wall.
  if (const SceneObject* cam = viewCamera.get()) {
    if (!steering_) {
      // A camera looking straight down has no flat heading; the last one found is used instead.
      const Vec3 f = flat(cam->transform().forward());
      if (glm::length(f) > 1e-4f) viewForward_ = glm::normalize(f);
    }
    push = lookRotation(viewForward_) * push;
  }
  steering_ = true;
  // Two straight pieces that meet at walkSpeed. With speeds 1.6 and 5, a push of 0.25 gives 0.8,
  // 0.5 gives 1.6 and 0.75 gives 1.6 + 3.4 * 0.5 = 3.3.
  const float speed = amount <= 0.5f ? walkSpeed * amount / 0.5f
                                     : walkSpeed + (runSpeed - walkSpeed) * (amount - 0.5f) / 0.5f;
  return push * speed;
}

Vec3 ThirdPersonController::slide(const Vec3& feet, Vec3 move) {
  PhysicsWorld& world = engine().system<PhysicsWorld>();
  QueryFilter filter;
  filter.ignoreBody = body_.get();
  Vec3 pos = feet;
  // Each pass spends part of the move and turns the rest along what it hit, so a corner of two
  // walls can be handled in one step. Whatever is left after the third pass is dropped.
  for (int i = 0; i < 3; ++i) {
    const float len = glm::length(move);
    if (len < 1e-5f) break;
    const Vec3 dir = move / len;
    Capsule c;
    if (!capsule(pos, c)) return feet + move;
    const auto hit = world.capsuleCast(c.bottom, c.top, c.radius, dir, len + skinWidth, filter);
    if (!hit) {
      pos += move;
      break;
    }
    // The cast looks skinWidth further than the move and the capsule stops that much short of the
    // hit. One already closer than that stays put and is not pushed back.
    const float travel = std::max(0.0f, hit->distance - skinWidth);
    pos += dir * travel;
    move = dir * (len - travel);
    // Keep what runs along the obstacle, drop what goes into it.
    Vec3 n = flat(hit->normal);
    // A hit from straight above or below gives no sideways direction to slide along, so the rest
    // of the move is given up.
    if (glm::length(n) < 1e-4f) break;
    n = glm::normalize(n);
    // The dot product is negative when moving into the surface, and subtracting that share leaves
    // the part along it. Movement away from the surface is untouched.
    move -= n * std::min(0.0f, glm::dot(move, n));
    move.y = 0;
  }
  return pos;
}

Vec3 ThirdPersonController::settle(const Vec3& before, const Vec3& feet, float dt) {
  PhysicsWorld& world = engine().system<PhysicsWorld>();
  QueryFilter filter;
  filter.ignoreBody = body_.get();
  Capsule c;
  const float radius = capsule(feet, c) ? c.radius : 0.3f;
  const float fall = grounded_ ? 0.0f : (fallSpeed_ + gravity * dt) * dt;
  const float lifted = feet.y - before.y;
  // The ray starts one radius above the lifted feet, so adding radius and lifted brings it back to
  // the starting height; the rest is how far below that it searches. On the ground, with the
  // default skinWidth, that is 0.25 + 0.03 = 0.28.
  const float reach = radius + lifted + (grounded_ ? kGroundSnap : 0.0f) + fall + skinWidth;
  const Vec3 from = feet + Vec3(0, radius, 0);
  auto hit = world.raycast(from, Vec3(0, -1, 0), reach, filter);
  // A ray right on the edge of a curb lands on its side: look again a little further on, where
  // the top of the curb is. A steep slope is steep there too.
  const Vec3 onwards = flat(feet - before);
  if (hit && !walkable(hit->normal) && glm::length(onwards) > 1e-5f) {
    const Vec3 ahead = glm::normalize(onwards) * std::min(0.5f * radius, 0.1f);
    if (const auto again = world.raycast(from + ahead, Vec3(0, -1, 0), reach, filter);
        again && walkable(again->normal))
      hit = again;
  }
  if (hit && walkable(hit->normal)) {
    // Returning before cancels the whole step, sideways movement included, and leaves grounded_
    // and fallSpeed_ as they were.
    if (hit->point.y > before.y + stepOffset + 0.01f) return before;  // a ledge, not a step
    grounded_ = true;
    fallSpeed_ = 0;
    return Vec3(feet.x, hit->point.y + skinWidth, feet.z);
  }
  if (hit && hit->point.y > before.y + 0.01f) return before;  // too steep to go up
  grounded_ = false;
  fallSpeed_ += gravity * dt;
  // The fall is measured from before.y, not the lifted feet, so walking off an edge does not gain
  // stepOffset in height. From rest with gravity 20 and dt 0.02, the first step drops 0.4 * 0.02 =
  // 0.008.
  return Vec3(feet.x, before.y - fallSpeed_ * dt, feet.z);
}

void ThirdPersonController::onFixedUpdate() {
  if (!collider_ || !collider_->isActiveAndEnabled()) return;
  const float dt = engine().time().fixedDelta();
  Transform& t = transform();
  const Vec3 start = t.position();
  const Vec3 velocity = wantedVelocity(start);

  // Up by a step (as far as the headroom allows), across, then down onto the ground.
  float lift = grounded_ ? stepOffset : 0.0f;
  // The lift lets the sweep pass over low steps; in the air it is zero, so a falling character
  // cannot climb onto things.
  if (lift > 0) {
    Capsule c;
    if (capsule(start, c)) {
      QueryFilter filter;
      filter.ignoreBody = body_.get();
      if (const auto up = engine().system<PhysicsWorld>().capsuleCast(
              c.bottom, c.top, c.radius, kUp, lift + skinWidth, filter))
        lift = std::max(0.0f, up->distance - skinWidth);
    }
  }
  const Vec3 across = slide(start + Vec3(0, lift, 0), velocity * dt);
  const Vec3 end = settle(start, across, dt);
  // Measured from the distance actually covered, so a character pushing against a wall reports a
  // speed near 0.
  groundSpeed_ = glm::length(flat(end - start)) / dt;

  Quat rot = t.rotation();
  const Vec3 heading = flat(velocity);
  if (glm::length(heading) > 0.05f) {
    const Quat want = lookRotation(glm::normalize(heading));
    // A quaternion and its negative are the same rotation, so abs picks the shorter way round. The
    // min guards acos against a value rounded just above 1.
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(want, rot)));
    const float angle = 2.0f * std::acos(cosHalf) * kRad2Deg;
    // The share of the remaining angle that turnSpeed allows: 600 degrees per second at dt 0.02 is
    // 12 degrees, so a 90 degree turn uses k of about 0.13.
    const float k = angle > 1e-3f ? std::min(1.0f, turnSpeed * dt / angle) : 1.0f;
    rot = slerp(rot, want, k);
  }
  t.setPositionAndRotation(end, rot);

  if (Animator* a = animator.get()) {
    a->setFloat(speedParameter, groundSpeed_);
    a->setBool(groundedParameter, grounded_);
  }
}

}  // namespace eng
