/*
 * Opens whichever target it finds first: the panel already set, then the template, then the
 * fallback scene. available tests the same three for the button at the start, and Open tests them
 * again at the click, so a target that has gone by then leaves the menu as it is.
 */
#include "shell/panel_slot.h"

#include "base/scene_load.h"
#include "base/show_object.h"
#include "platform/core/engine.h"
#include "shell/main_menu.h"
#include "shell/scene_in_build.h"

void PanelSlot::describe(eng::TypeBuilder& t) {
  t.field("panel", &PanelSlot::panel)
      .field("panelTemplate", &PanelSlot::panelTemplate)
      .field("fallbackScene", &PanelSlot::fallbackScene)
      .field("button", &PanelSlot::button)
      .field("parent", &PanelSlot::parent)
      .field("comingSoon", &PanelSlot::comingSoon)
      .state("available", &PanelSlot::available)
      .op("Open", &PanelSlot::Open)
      .op("Close", &PanelSlot::Close);
}

bool PanelSlot::templateHeld() const {
  return !panelTemplate.empty() && engine().hasTemplate(panelTemplate);
}

bool PanelSlot::available() const {
  return panel || templateHeld() ||
         (!fallbackScene.empty() && sceneInBuild(engine(), fallbackScene));
}

void PanelSlot::onStart() {
  const bool on = available();
  if (eng::Button* b = button.get()) b->interactable = on;
  showObject(comingSoon, !on);
}

void PanelSlot::Open() {
  MainMenu* menu = MainMenu::instance.get();
  // The new panel is kept in the field, so later opens and Close use it instead of making another.
  if (!panel && templateHeld()) panel = engine().instantiateTemplate(panelTemplate, parent.get());
  if (panel) {
    if (menu) menu->DisableAllPanels();
    showObject(panel, true);
    return;
  }
  if (fallbackScene.empty() || !sceneInBuild(engine(), fallbackScene)) return;
  // Without a live menu the scene still loads, just with no loading panel given.
  startSequence(
      loadBehindPanel(engine(), fallbackScene, menu ? menu->loadingPanel : nullptr, "PanelSlot"));
}

void PanelSlot::Close() {
  showObject(panel, false);
  if (MainMenu* menu = MainMenu::instance.get()) menu->MainMenuPanel();
}
