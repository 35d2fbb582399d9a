#pragma once
// The on-screen controls follow the device that drives: while the gamepad drives
// (eng::InputBindings::drivingDevice) the controls under `controls` are hidden, and they come
// back when a finger comes down. Hiding switches off the drawn and touched parts (images, texts,
// buttons, touch buttons, wheels, sticks) rather than the objects, which the HUD shows and hides
// for on foot and driving: a part the HUD brings up while the gamepad drives is hidden as it
// comes, and only what this switch hid is switched on again.
//
// Scene fields: controls (objects; each with what is under it).
// State: hidden.
// Hooks: onUpdate, onDisable (shows again what it hid).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

class TouchControlsSwitch : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  std::vector<eng::ObjectRef> controls;

  bool hidden() const { return hidden_; }

 protected:
  void onUpdate() override;
  void onDisable() override;

 private:
  void hideNew();
  void showAgain();

  bool hidden_ = false;
  std::vector<eng::Ref<eng::Component>> switchedOff_;
};
