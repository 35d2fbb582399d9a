#pragma once
// The controls panel: a row for each of the game's actions with what holds it on the keyboard and
// on the gamepad. A row's button listens: the next key (or gamepad button) pressed becomes that
// action's one binding there, and the change is saved to the controls file at once. An input that
// holds two actions is shown on both rows ("also Horn"); RESET puts every default back.
//
// Scene fields: rows (the object whose children are named after the actions, each with texts at
// "Keyboard/Label", "Gamepad/Label" and "Conflict", any of them optional), status (a Text, shown
// while listening and after a change; optional).
// Operations: Open, Close, ListenKeyboard(action), ListenGamepad(action) (again on the row that
// listens: stops listening), ResetControls.
// State: listening ("Horn keyboard" while it waits for a press, else ""), conflicts (the inputs
// that hold more than one action).
// Hooks: onEnable (shows the bindings), onUpdate (takes the press), onDisable (stops listening).
// A row named after no action, or an action with no row, is left out of the panel.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/input/binding_map.h"
#include "platform/ui/text.h"

class ControlsPanel : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::ObjectRef rows;
  eng::Ref<eng::Text> status;

  void Open();
  void Close();
  void ListenKeyboard(std::string action) { listen(std::move(action), eng::InputDevice::Keyboard); }
  void ListenGamepad(std::string action) { listen(std::move(action), eng::InputDevice::Gamepad); }
  void ResetControls();

  std::string listening() const;
  int conflicts() const;

 protected:
  void onEnable() override;
  void onUpdate() override;
  void onDisable() override;

 private:
  void listen(std::string action, eng::InputDevice d);
  void showRows();
  void showStatus(const std::string& text);

  std::string action_;  // listening for this action, on device_
  eng::InputDevice device_ = eng::InputDevice::Keyboard;
};
