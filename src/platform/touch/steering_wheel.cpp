/*
 * Turns a finger's circling round the control's centre into a wheel angle in degrees, positive to
 * the right. Each update adds the change in finger direction, or eases the angle back to zero when
 * no finger is held, then turns the image. value() scales the result to -1 to 1.
 */
#include "platform/touch/steering_wheel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/rect_layout.h"

namespace eng {

void SteeringWheel::describe(TypeBuilder& t) {
  t.field("maxAngle", &SteeringWheel::maxAngle)
      .above(0)
      .field("returnSpeed", &SteeringWheel::returnSpeed)
      .atLeast(0)
      .field("wheelImage", &SteeringWheel::wheelImage)
      .state("value", &SteeringWheel::value)
      .state("angle", &SteeringWheel::angle)
      .state("held", &SteeringWheel::held);
}

float SteeringWheel::value() const {
  return maxAngle > 0 ? std::clamp(angle_ / maxAngle, -1.0f, 1.0f) : 0.0f;
}

bool SteeringWheel::fingerAngle(const Vec2& screen, float& degrees) const {
  const auto p = canvasPointOf(engine(), object(), screen);
  if (!p) return false;
  const UiRect r = RectLayout::rectOf(object());
  const Vec2 d = *p - r.center();
  // Too near the middle to tell a direction: hold the last one.
  const float dead = 0.05f * std::min(r.size.x, r.size.y);
  if (glm::length(d) <= dead) return false;
  degrees = std::atan2(d.y, d.x) * kRad2Deg;
  return true;
}

void SteeringWheel::onUpdate() {
  const Input& in = engine().system<Input>();
  if (const Touch* t = finger_.current(in)) {
    float a = 0;
    if (fingerAngle(t->position, a)) {
      // remainder takes the short way across the ±180 seam: from 170 to -170 is -340, which
      // becomes 20, not almost a full turn back.
      if (fingerKnown_)
        // Screen angles grow anticlockwise; the wheel's turn to the right is clockwise.
        angle_ -= std::remainder(a - lastFinger_, 360.0f);
      lastFinger_ = a;
      fingerKnown_ = true;
      angle_ = std::clamp(angle_, -maxAngle, maxAngle);
    }
  } else if (const Touch* n = finger_.take(engine(), object(), in)) {
    // A new finger only sets the starting direction, so the wheel does not jump to it.
    fingerKnown_ = fingerAngle(n->position, lastFinger_);
  }
  if (!finger_.held()) {
    const float step = returnSpeed * engine().time().frameDelta();
    // The max and min stop the last step at zero, without overshoot.
    angle_ = angle_ > 0 ? std::max(0.0f, angle_ - step) : std::min(0.0f, angle_ + step);
  }
  if (SceneObject* img = wheelImage.get())
    img->transform().setLocalEulerAngles(Vec3(0, 0, -angle_));
}

void SteeringWheel::onDisable() {
  finger_.release();
}

}  // namespace eng
