#include "platform/ui/button.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace eng {

void Button::describe(TypeBuilder& t) {
  t.field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .state("clickCount", &Button::clickCount)
      .op("Click", &Button::click);
}

bool Button::click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  ++clicks_;
  // A handler may hide, disable or destroy this button: each step checks it is still there,
  // and the bindings are copied so a handler rebinding them does not disturb this press.
  Ref<Button> self(this);
  const std::vector<OpBinding> bindings = onClick;
  listeners_.invoke();
  for (const OpBinding& b : bindings) {
    if (!self) break;
    bool received = b.invoke();
    if (!self) break;
    if (!received)
      Log::warning("Button \"" + object().name() + "\": bound operation \"" + b.op.str() +
                   "\" found no receiver");
  }
  return true;
}

}  // namespace eng
