/*
 * Handles the two ways the menu's intro video ends: played to the end, or skipped. Both show the
 * gameplay objects, open the mode selection where the game flow asks for it, and call finish last.
 */
#include "shell/main_menu_video_handler.h"

#include "platform/analytics/analytics_log.h"
#include "services/ad_calls.h"
#include "services/orvalle_data_manager.h"
#include "shell/main_menu.h"

namespace {

// Does nothing for other flow types or when no menu is live.
void modeSelectionOnFlowOne() {
  if (OrvalleDataManager::current().GameFlowType != 1) return;
  if (MainMenu* menu = MainMenu::instance.get()) menu->ModeSelectPanel();
}

}  // namespace

eng::ObjectRef MainMenuVideoHandler::laterSkipButton() const {
  return OrvalleDataManager::current().SkipButtonType != 0 ? skipButtonNew : skipButtonOld;
}

void MainMenuVideoHandler::EndReached(eng::VideoPlayer*) {
  eng::AnalyticsLog::instance().log("MAIN_VID_FINISH");
  showGameplayStuff();
  modeSelectionOnFlowOne();
  finish();
}

void MainMenuVideoHandler::SkipVideo() {
  showGameplayStuff();
  adCalls().ShowBestTierRewarded(nullptr, nullptr, nullptr);
  modeSelectionOnFlowOne();
  eng::AnalyticsLog::instance().log("MENU_VID_SKIP");
  finish();
}
