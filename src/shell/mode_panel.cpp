/*
 * Puts a mode's description into the panel's text, doing nothing when no text is set, and leaves
 * the panel by loading another scene.
 */
#include "shell/mode_panel.h"

#include "platform/core/engine.h"

void ModePanel::describe(eng::TypeBuilder& t) {
  t.field("descriptionText", &ModePanel::descriptionText)
      .op("UpdateDescriptionText", &ModePanel::UpdateDescriptionText)
      .op("SwitchToMainMenu", &ModePanel::SwitchToMainMenu);
}

void ModePanel::UpdateDescriptionText(std::string text) {
  if (eng::Text* t = descriptionText.get()) t->text = std::move(text);
}

void ModePanel::SwitchToMainMenu() {
  engine().loadScene(1);
}
