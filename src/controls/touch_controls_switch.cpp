/*
 * Hides the touch controls while a gamepad drives and brings them back afterwards. onUpdate asks
 * for the driving device each frame; offUnder disables the parts and notes them in switchedOff_,
 * and showAgain enables just those.
 */
#include "controls/touch_controls_switch.h"

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/input/input_bindings.h"
#include "platform/touch/steering_wheel.h"
#include "platform/touch/touch_button.h"
#include "platform/touch/touch_joystick.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

template <class T>
void offUnder(eng::SceneObject& root, std::vector<eng::Ref<eng::Component>>& off) {
  for (T* c : root.getComponentsInChildren<T>(true)) {
    // A part already off is not noted, so showAgain will not switch on something that others had
    // disabled. It also keeps the list from growing when this runs every frame.
    if (!c->enabled()) continue;
    c->setEnabled(false);
    off.emplace_back(c);
  }
}

}  // namespace

void TouchControlsSwitch::describe(eng::TypeBuilder& t) {
  t.field("controls", &TouchControlsSwitch::controls).state("hidden", &TouchControlsSwitch::hidden);
}

void TouchControlsSwitch::onUpdate() {
  const bool pad =
      engine().system<eng::InputBindings>().drivingDevice() == eng::DrivingDevice::Gamepad;
  if (pad) {
    hidden_ = true;
    // Run on every gamepad frame, not just the first, to catch parts enabled since the last one.
    hideNew();
  } else if (hidden_) {
    showAgain();
  }
}

void TouchControlsSwitch::onDisable() {
  // No more updates come once this is disabled, so the parts would otherwise stay off.
  if (hidden_) showAgain();
}

void TouchControlsSwitch::hideNew() {
  for (const eng::ObjectRef& ref : controls) {
    eng::SceneObject* root = ref.get();
    if (!root) continue;
    offUnder<eng::Image>(*root, switchedOff_);
    offUnder<eng::Text>(*root, switchedOff_);
    offUnder<eng::Button>(*root, switchedOff_);
    offUnder<eng::TouchButton>(*root, switchedOff_);
    offUnder<eng::SteeringWheel>(*root, switchedOff_);
    offUnder<eng::TouchJoystick>(*root, switchedOff_);
  }
}

void TouchControlsSwitch::showAgain() {
  hidden_ = false;
  // A part destroyed while hidden gives null here and is skipped.
  for (const eng::Ref<eng::Component>& c : switchedOff_)
    if (eng::Component* comp = c.get()) comp->setEnabled(true);
  switchedOff_.clear();
}
