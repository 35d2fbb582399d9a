#pragma once
// Where the main menu opens a panel that another part of the game brings (the vehicle select, the
// parking level list): the panel itself in the menu's scene (`panel`, a copy of that part's
// template placed in the menu's data, hidden), or a template made on the first open, or else a
// scene of its own to load. This is the place such a panel is wired in: name it here in the
// menu's data, nothing in code.
//
// When first updated, `button` is interactable only when there is something to open (the panel,
// the template or the fallback scene), so the menu never offers a dead link; `comingSoon` shows
// meanwhile. Open (bound to the button): the menu's panels hide (MainMenu::DisableAllPanels),
// the panel shows (a template is made once under `parent`, or the scene root); with neither the
// fallback scene loads behind the menu's loading panel. Close hides the panel and shows the menu
// again (MainMenuPanel).
//
// Hooks: onStart. Scene fields: panel, panelTemplate, fallbackScene, button, parent, comingSoon.
// State: available. Operations: Open, Close.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

class PanelSlot : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::ObjectRef panel;
  std::string panelTemplate;
  std::string fallbackScene;
  eng::Ref<eng::Button> button;
  eng::ObjectRef parent;
  eng::ObjectRef comingSoon;

  bool available() const;
  void Open();
  void Close();

 protected:
  void onStart() override;

 private:
  bool templateHeld() const;
};
