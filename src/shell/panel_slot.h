#pragma once
// Where the main menu opens a panel that another part of the game brings as a template (the
// parking level list "LevelSelect", the garage, vehicle select and character panels), or else a
// scene of its own ("ParkingMode", "Garage"). This is the place such a panel is wired in: name
// its template (and the scene to fall back on) here in the menu's data, nothing in code.
//
// When first updated, `button` is interactable only when the template or the fallback scene
// exists, so the menu never offers a dead link; `comingSoon` shows meanwhile. Open (bound to the
// button): the menu's panels hide (MainMenu::DisableAllPanels), the template is made once under
// `parent` (or the scene root) and shown; without the template the fallback scene loads behind
// the menu's loading panel. Close hides the panel and shows the menu again (MainMenuPanel).
//
// Hooks: onStart. Scene fields: panelTemplate, fallbackScene, button, parent, comingSoon.
// State: available, panel (the panel made). Operations: Open, Close.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

class PanelSlot : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  std::string panelTemplate;
  std::string fallbackScene;
  eng::Ref<eng::Button> button;
  eng::ObjectRef parent;
  eng::ObjectRef comingSoon;
  eng::ObjectRef panel;

  bool available() const;
  void Open();
  void Close();

 protected:
  void onStart() override;
};
