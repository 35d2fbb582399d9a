#include "platform/touch/touch_button.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/touch/touch_area.h"

namespace eng {

void TouchButton::describe(TypeBuilder& t) {
  t.field("interactable", &TouchButton::interactable)
      .field("onPress", &TouchButton::onPress)
      .field("onRelease", &TouchButton::onRelease)
      .state("pressed", &TouchButton::pressed)
      .state("pressCount", &TouchButton::pressCount);
}

void TouchButton::release() {
  touchId_ = -1;
  for (const OpBinding& b : onRelease) b.invoke();
}

void TouchButton::onUpdate() {
  const Input& in = engine().system<Input>();
  if (touchId_ >= 0) {
    const Touch* t = in.findTouch(touchId_);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled ||
        !touchOn(engine(), object(), *t))
      release();
    return;
  }
  if (!interactable) return;
  for (const Touch& t : in.touches()) {
    if (t.phase != TouchPhase::Began || !touchOn(engine(), object(), t)) continue;
    touchId_ = t.id;
    ++presses_;
    for (const OpBinding& b : onPress) b.invoke();
    return;
  }
}

void TouchButton::onDisable() {
  if (touchId_ >= 0) release();
}

}  // namespace eng
