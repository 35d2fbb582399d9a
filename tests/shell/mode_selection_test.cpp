// The mode loading's rewarded ad that never comes up: the mode loads all the same once the ad
// service's time-out has passed, and only once.
#include "shell/mode_selection.h"

#include <gtest/gtest.h>

#include "platform/ads/ad_service.h"
#include "platform/ads/interstitial_ad.h"
#include "services/orvalle_data_manager.h"
#include "shell_fixture.h"

namespace {

using shell_testing::ShellTest;

TEST_F(ShellTest, ARewardedAdThatNeverComesUpDoesNotHoldTheModeForEver) {
  build({{"MainMenu", "{}"}, {"CamperVanMode", "{}"}});
  e.loadScene("MainMenu");
  frames(2);
  eng::SceneObject* remote = inactive("RemoteConfig");
  remote->addComponent<OrvalleDataManager>()->_ServerGameData.ModeLoadingRewarded = 1;
  remote->setActive(true);
  startAds();
  // Another ad holds the screen, so the one the mode loading chooses cannot come up.
  eng::AdService& service = e.system<eng::AdService>();
  std::vector<std::string> errors;
  service.setOutcome("int-x", eng::parseAdUnitOutcomes("int-x: stay", errors).at("int-x"));
  std::shared_ptr<eng::InterstitialAd> other = service.createInterstitial("int-x");
  other->load({});
  seconds(1);
  other->show();
  frames(2);
  ASSERT_TRUE(adOnScreen());

  eng::SceneObject* o = inactive("Mode Select");
  auto* modes = o->addComponent<ModeSelection>();
  modes->loading = panel("Loading");
  o->setActive(true);
  modes->StartRewardedInterstitialLoading(1);
  seconds(1.1);
  ASSERT_TRUE(ads->IsBestRewardedAvailable()) << "the offer was made";
  seconds(10);
  EXPECT_EQ(activeScene(), "MainMenu") << "waiting while an ad is on screen";
  ASSERT_TRUE(service.closeDisplayedAd());
  seconds(4.5);
  EXPECT_EQ(activeScene(), "MainMenu") << "the close may still be on its way";
  seconds(1);
  frames(2);
  EXPECT_TRUE(eng::Log::contains("the rewarded ad did not come up within 5"));
  EXPECT_EQ(activeScene(), "CamperVanMode");
}

}  // namespace
