#pragma once
// A UI toggle (check box): on or off. Listeners hear of every change, with the new state, also
// when scene data or a script sets it.
// Scene fields: isOn (true, through setIsOn), interactable.
#include "platform/core/component.h"
#include "platform/core/listener_list.h"

namespace eng {

class Toggle : public Component {
 public:
  static void describe(TypeBuilder& t);

  bool interactable = true;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on) { isOn_ = on; }
  // What a press does: flips the state, unless the toggle is not interactable, disabled or its
  // object inactive; true when the press was taken.
  bool click();

  ListenerList<bool>& onValueChanged() { return changed_; }

 private:
  bool isOn_ = true;
  ListenerList<bool> changed_;
};

}  // namespace eng
