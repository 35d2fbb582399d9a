/*
 * Reads GameFlowType once, on start, to pick which of two object lists to turn on.
 */
#include "shell/flow_handler.h"

#include "base/saved_keys.h"
#include "base/show_object.h"
#include "services/orvalle_data_manager.h"
#include "shell/main_menu.h"

void FlowHandler::describe(eng::TypeBuilder& t) {
  t.field("VideoPlayerObjects", &FlowHandler::VideoPlayerObjects)
      .field("MainMenuObjects", &FlowHandler::MainMenuObjects);
}

void FlowHandler::onStart() {
  if (OrvalleDataManager::current().GameFlowType == 2) {
    for (const eng::ObjectRef& o : MainMenuObjects) showObject(o, true);
    // Comes after the loop because ModeSelectPanel hides the other menu panels, including one the
    // loop may just have shown.
    if (MainMenu* menu = MainMenu::instance.get()) menu->ModeSelectPanel();
  } else {
    for (const eng::ObjectRef& o : VideoPlayerObjects) showObject(o, true);
  }
  SavedKeys::FirstRun.set(1);
}
