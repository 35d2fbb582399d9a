/*
 * Adds the shell's component types to the type registry, each under a string equal to its class
 * name. A new shell component needs its header included above and a line in the list below; its
 * fields and operations are described in its own describe.
 */
#include "shell/register_shell_types.h"

#include "platform/core/type_registry.h"
#include "shell/flow_handler.h"
#include "shell/href_manager.h"
#include "shell/main_menu.h"
#include "shell/main_menu_ftue.h"
#include "shell/main_menu_video_handler.h"
#include "shell/mode_panel.h"
#include "shell/mode_selection.h"
#include "shell/panel_slot.h"
#include "shell/splash_script.h"
#include "shell/starting_video_handler.h"
#include "shell/tutorial_manager.h"
#include "shell/tutorial_script.h"
#include "shell/tutorial_trackpad.h"
#include "shell/tutorial_trigger.h"
#include "shell/user_consent_manager.h"

void registerShellTypes(eng::TypeRegistry& r) {
  // The list is added on the first call only, so a second call for the same registry returns here
  // and registers nothing twice.
  if (!r.once("shell")) return;
  r.add<UserConsentManager>("UserConsentManager");
  r.add<SplashScript>("SplashScript");
  r.add<FlowHandler>("FlowHandler");
  r.add<HrefManager>("HrefManager");
  r.add<MainMenu>("MainMenu");
  r.add<ModeSelection>("ModeSelection");
  r.add<ModePanel>("ModePanel");
  r.add<MainMenuFTUE>("MainMenuFTUE");
  r.add<PanelSlot>("PanelSlot");
  r.add<StartingVideoHandler>("StartingVideoHandler");
  r.add<MainMenuVideoHandler>("MainMenuVideoHandler");
  r.add<TutorialManager>("TutorialManager");
  r.add<TutorialTrigger>("TutorialTrigger");
  r.add<TutorialTrackpad>("TutorialTrackpad");
  r.add<TutorialScript>("TutorialScript");
}
