/*
 * Turns a held finger's screen position into an offset from the rectangle's centre, at most 1
 * long, once per update. Every change, the return to zero included, passes through write(), which
 * compares it with value_ before it sets the axes and moves the knob.
 */
#include "platform/touch/touch_joystick.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input.h"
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

float TouchJoystick::reach() const {
  if (radius > 0) return radius;
  const UiRect r = RectLayout::rectOf(object());
  return 0.5f * std::min(r.size.x, r.size.y);
}

void TouchJoystick::write(const Vec2& v) {
  // An unchanged position writes nothing, so a resting stick leaves the axes to other writers.
  if (v == value_) return;
  value_ = v;
  Input& in = engine().system<Input>();
  in.setAxis(horizontalAxis, v.x);
  in.setAxis(verticalAxis, v.y);
  if (SceneObject* k = knob.get()) {
    const float r = reach();
    // A knob laid out on the canvas is placed by its layout, which the transform's position does
    // not move: its anchored position goes from where it rests.
    if (RectLayout* layout = k->getComponent<RectLayout>()) {
      // Captured once, before the first shift; reading it again later would add each offset to the
      // last.
      if (!knobRestKnown_) {
        knobRest_ = layout->anchoredPosition;
        knobRestKnown_ = true;
      }
      layout->anchoredPosition = knobRest_ + v * r;
    } else {
      k->transform().setLocalPosition(Vec3(v.x * r, v.y * r, 0));
    }
  }
}

void TouchJoystick::onUpdate() {
  const Input& in = engine().system<Input>();
  // Read before current(), which lets go of an ended finger and would hide that the axes need
  // zeroing.
  const bool wasHeld = finger_.held();
  const Touch* t = wasHeld ? finger_.current(in) : finger_.take(engine(), object(), in);
  if (!t) {
    if (wasHeld) write(Vec2(0));
    return;
  }
  const auto p = canvasPointOf(engine(), object(), t->position);
  if (!p) return;
  const float r = reach();
  if (!(r > 0)) return;
  Vec2 v = (*p - RectLayout::rectOf(object()).center()) / r;
  const float len = glm::length(v);
  // With a reach of 50, a finger 100 to the right gives 2, cut to 1; one 4 away gives 0.08, under
  // the default deadZone, so 0.
  if (len > 1) v /= len;
  if (len < deadZone) v = Vec2(0);
  write(v);
}

void TouchJoystick::onDisable() {
  if (!finger_.held()) return;
  finger_.release();
  write(Vec2(0));
}

}  // namespace eng
