#include "platform/touch/touch_joystick.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/touch/touch_area.h"
#include "platform/ui/rect_layout.h"

namespace eng {

void TouchJoystick::describe(TypeBuilder& t) {
  t.field("horizontalAxis", &TouchJoystick::horizontalAxis)
      .field("verticalAxis", &TouchJoystick::verticalAxis)
      .field("radius", &TouchJoystick::radius)
      .atLeast(0)
      .field("deadZone", &TouchJoystick::deadZone)
      .range(0, 1)
      .field("knob", &TouchJoystick::knob)
      .state("value", &TouchJoystick::value)
      .state("held", &TouchJoystick::held);
}

void TouchJoystick::write(const Vec2& v) {
  if (v == value_) return;
  value_ = v;
  Input& in = engine().system<Input>();
  in.setAxis(horizontalAxis, v.x);
  in.setAxis(verticalAxis, v.y);
  if (SceneObject* k = knob.get()) {
    const UiRect r = RectLayout::rectOf(object());
    const float reach = radius > 0 ? radius : 0.5f * std::min(r.size.x, r.size.y);
    k->transform().setLocalPosition(Vec3(v.x * reach, v.y * reach, 0));
  }
}

void TouchJoystick::onUpdate() {
  const Input& in = engine().system<Input>();
  const Touch* t = touchId_ >= 0 ? in.findTouch(touchId_) : nullptr;
  if (touchId_ >= 0 && (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)) {
    touchId_ = -1;
    write(Vec2(0));
    return;
  }
  if (touchId_ < 0) {
    for (const Touch& c : in.touches())
      if (c.phase == TouchPhase::Began && touchOn(engine(), object(), c)) {
        touchId_ = c.id;
        t = &c;
        break;
      }
    if (touchId_ < 0) return;
  }
  const auto p = canvasPointOf(engine(), object(), t->position);
  if (!p) return;
  const UiRect r = RectLayout::rectOf(object());
  const float reach = radius > 0 ? radius : 0.5f * std::min(r.size.x, r.size.y);
  if (!(reach > 0)) return;
  Vec2 v = (*p - r.center()) / reach;
  const float len = glm::length(v);
  if (len > 1) v /= len;
  if (len < deadZone) v = Vec2(0);
  write(v);
}

void TouchJoystick::onDisable() {
  if (touchId_ < 0) return;
  touchId_ = -1;
  write(Vec2(0));
}

}  // namespace eng
