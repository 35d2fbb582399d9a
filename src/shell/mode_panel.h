#pragma once
// A small panel with a description of a mode and a way back to the menu. `instance` is the last
// panel created. SwitchToMainMenu loads the loading scene (build position 1), which routes on to
// the main menu.
//
// Hooks: onCreate. Scene fields: descriptionText.
// Operations: UpdateDescriptionText(string), SwitchToMainMenu.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

class ModePanel : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<ModePanel> instance;

  eng::Ref<eng::Text> descriptionText;

  void UpdateDescriptionText(std::string text);
  void SwitchToMainMenu();

 protected:
  void onCreate() override { instance = this; }
};
