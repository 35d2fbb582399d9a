/*
 * Runs a press from one held finger: onUpdate either follows the finger it has or looks for a new
 * one, and both lifting and disabling end in release.
 */
#include "platform/touch/touch_button.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace eng {

void TouchButton::describe(TypeBuilder& t) {
  t.field("interactable", &TouchButton::interactable)
      .field("onPress", &TouchButton::onPress)
      .field("onRelease", &TouchButton::onRelease)
      .state("pressed", &TouchButton::pressed)
      .state("pressCount", &TouchButton::pressCount);
}

void TouchButton::release() {
  // Let go before the bindings run, so pressed() already reads false inside them.
  finger_.release();
  for (const OpBinding& b : onRelease) b.invoke();
}

void TouchButton::onUpdate() {
  const Input& in = engine().system<Input>();
  if (finger_.held()) {
    const Touch* t = finger_.current(in);
    if (!t || !touchOn(engine(), object(), *t)) release();
    // The frame that releases takes no new press, even if another finger has just come down.
    return;
  }
  if (!interactable || !finger_.take(engine(), object(), in)) return;
  ++presses_;
  for (const OpBinding& b : onPress) b.invoke();
}

void TouchButton::onDisable() {
  if (finger_.held()) release();
}

}  // namespace eng
