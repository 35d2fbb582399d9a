#include "platform/vehicles/follow_camera.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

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
      .field("followBehind", &FollowCamera::followBehind);
}

void FollowCamera::setTarget(ObjectRef t) {
  target = t;
  placed_ = false;
}

void FollowCamera::setHeading(float degrees) {
  heading_ = degrees;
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
  const float k = jump ? 1.0f : 1.0f - std::exp(-positionDamping * dt);
  me.setPosition(jump ? goal : me.position() + (goal - me.position()) * k);
  me.lookAt(tp + Vec3(0, lookHeight, 0));
  placed_ = true;
}

}  // namespace eng
