#include "shell/panel_slot.h"

#include "base/scene_load.h"
#include "base/show_object.h"
#include "platform/core/engine.h"
#include "shell/main_menu.h"
#include "shell/scene_in_build.h"

void PanelSlot::describe(eng::TypeBuilder& t) {
  t.field("panelTemplate", &PanelSlot::panelTemplate)
      .field("fallbackScene", &PanelSlot::fallbackScene)
      .field("button", &PanelSlot::button)
      .field("parent", &PanelSlot::parent)
      .field("comingSoon", &PanelSlot::comingSoon)
      .state("available", &PanelSlot::available)
      .state("panel", &PanelSlot::panel)
      .op("Open", &PanelSlot::Open)
      .op("Close", &PanelSlot::Close);
}

bool PanelSlot::available() const {
  return (!panelTemplate.empty() && engine().hasTemplate(panelTemplate)) ||
         (!fallbackScene.empty() && sceneInBuild(engine(), fallbackScene));
}

void PanelSlot::onStart() {
  const bool on = available();
  if (eng::Button* b = button.get()) b->interactable = on;
  showObject(comingSoon, !on);
}

void PanelSlot::Open() {
  MainMenu* menu = MainMenu::instance.get();
  if (!panelTemplate.empty() && engine().hasTemplate(panelTemplate)) {
    if (menu) menu->DisableAllPanels();
    if (!panel) panel = engine().instantiateTemplate(panelTemplate, parent.get());
    showObject(panel, true);
    return;
  }
  if (fallbackScene.empty() || !sceneInBuild(engine(), fallbackScene)) return;
  startSequence(
      loadBehindPanel(engine(), fallbackScene, menu ? menu->loadingPanel : nullptr, "PanelSlot"));
}

void PanelSlot::Close() {
  showObject(panel, false);
  if (MainMenu* menu = MainMenu::instance.get()) menu->MainMenuPanel();
}
