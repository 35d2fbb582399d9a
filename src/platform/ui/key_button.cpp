/*
 * On each update, clicks the target button if the named key is down; an empty key or a missing
 * button does nothing.
 */
#include "platform/ui/key_button.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace eng {

void KeyButton::describe(TypeBuilder& t) {
  t.field("key", &KeyButton::key).field("button", &KeyButton::button);
}

Button* KeyButton::target() const {
  // The explicit reference wins over a Button on the same object.
  if (Button* b = button.get()) return b;
  return object().getComponent<Button>();
}

void KeyButton::onUpdate() {
  if (key.empty() || !engine().system<Input>().keyDown(key)) return;
  if (Button* b = target()) b->click();
}

}  // namespace eng
