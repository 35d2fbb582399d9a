#pragma once
// The main menu's start-up switch. When first updated: with the remote GameFlowType 2 every
// object of MainMenuObjects is shown and the mode selection opens at once
// (MainMenu::instance->ModeSelectPanel); with any other value every object of
// VideoPlayerObjects is shown (the intro video). Either way "FirstRun" = 1 is saved.
//
// Hooks: onStart. Scene fields: VideoPlayerObjects, MainMenuObjects.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

class FlowHandler : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  std::vector<eng::ObjectRef> VideoPlayerObjects;
  std::vector<eng::ObjectRef> MainMenuObjects;

 protected:
  void onStart() override;
};
