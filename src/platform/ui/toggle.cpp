/*
 * Keeps an on/off state whose every change, by scene data, operation or click, passes through
 * setIsOn.
 */
#include "platform/ui/toggle.h"

namespace eng {

void Toggle::describe(TypeBuilder& t) {
  t.field("isOn", &Toggle::isOn_, &Toggle::setIsOn)
      .field("interactable", &Toggle::interactable)
      .op("SetIsOn", &Toggle::setIsOn)
      .op("Click", &Toggle::click);
}

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  // Stored before the listeners run, so one that sets it again is compared with the new state.
  isOn_ = on;
  changed_.invoke(on);
}

bool Toggle::click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  setIsOn(!isOn_);
  return true;
}

}  // namespace eng
