#pragma once
// An on-screen control held down by a finger (a pedal, the handbrake, the horn): a finger that
// comes down on its rectangle presses it, and lifting the finger or sliding it off releases it.
// A press calls the onPress bindings, a release the onRelease ones (bind an operation taking a
// bool with true and false). A finger must be down for a frame to press: a touch that begins and
// ends between two frames is a tap, which is the plain Button's business.
//
// It reads the input model's touches, so a scenario's `touch` commands and a finger press it
// alike. While not interactable it takes no new press.
//
// Hooks: onUpdate, onDisable (releases, calling onRelease).
// Scene fields: interactable, onPress, onRelease.
// State: pressed, pressCount.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/op_binding.h"
#include "platform/touch/touch_area.h"

namespace eng {

class TouchButton : public Component {
 public:
  static void describe(TypeBuilder& t);

  bool interactable = true;
  std::vector<OpBinding> onPress;
  std::vector<OpBinding> onRelease;

  bool pressed() const { return finger_.held(); }
  int pressCount() const { return presses_; }

 protected:
  void onUpdate() override;
  void onDisable() override;

 private:
  void release();

  HeldTouch finger_;
  int presses_ = 0;
};

}  // namespace eng
