#pragma once
// A key of the input model that presses a button: at a desk the M key opens the map as a tap on
// the minimap does. The press goes through the button (Button::click), so it does what a tap
// does and nothing while the button would not take a tap (inactive, not interactable).
//
// Scene fields: key (the input model's name: "M", "=", "Escape"), button (default: the Button on
// the object).
// Hooks: onUpdate.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/button.h"

namespace eng {

class KeyButton : public Component {
 public:
  static void describe(TypeBuilder& t);

  std::string key;
  Ref<Button> button;

  Button* target() const;

 protected:
  void onUpdate() override;
};

}  // namespace eng
