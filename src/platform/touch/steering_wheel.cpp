#include "platform/touch/steering_wheel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/touch/touch_area.h"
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
  if (touchId_ >= 0) {
    const Touch* t = in.findTouch(touchId_);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
      touchId_ = -1;
    } else {
      float a = 0;
      if (fingerAngle(t->position, a)) {
        if (fingerKnown_)
          // Screen angles grow anticlockwise; the wheel's turn to the right is clockwise.
          angle_ -= std::remainder(a - lastFinger_, 360.0f);
        lastFinger_ = a;
        fingerKnown_ = true;
        angle_ = std::clamp(angle_, -maxAngle, maxAngle);
      }
    }
  }
  if (touchId_ < 0) {
    for (const Touch& t : in.touches()) {
      if (t.phase != TouchPhase::Began || !touchOn(engine(), object(), t)) continue;
      touchId_ = t.id;
      fingerKnown_ = fingerAngle(t.position, lastFinger_);
      break;
    }
  }
  if (touchId_ < 0) {
    const float step = returnSpeed * engine().time().frameDelta();
    angle_ = angle_ > 0 ? std::max(0.0f, angle_ - step) : std::min(0.0f, angle_ + step);
  }
  if (SceneObject* img = wheelImage.get())
    img->transform().setLocalEulerAngles(Vec3(0, 0, -angle_));
}

void SteeringWheel::onDisable() {
  touchId_ = -1;
}

}  // namespace eng
