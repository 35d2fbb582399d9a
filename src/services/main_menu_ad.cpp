/*
 * Asks for the smart banner once, in onStart, then raises a static flag that nothing here clears,
 * so it outlives the menu's scene.
 */
#include "services/main_menu_ad.h"

#include "services/ad_calls.h"

void MainMenuAd::describe(eng::TypeBuilder& t) {
  t.state("backToMainMenu", &MainMenuAd::backToMainMenuSet)
      .op("ShowInterstitial", &MainMenuAd::ShowInterstitial);
}

void MainMenuAd::onStart() {
  adCalls().ShowSmartBanner();
  backToMainMenu = true;
}

void MainMenuAd::ShowInterstitial(int) {}
