// Rewarded videos and rewarded interstitials through the manager: the order of the callbacks,
// the shared pair of video callbacks, rotation, used-up ads, the order of ShowBestTierRewarded.
#include <gtest/gtest.h>

#include "services/orvalle_data_manager.h"
#include "services_fixture.h"

namespace {

using services_testing::AdsTest;
using services_testing::Strings;
using Format = eng::AdFormat;

// What the player does with the ad, and the callbacks that must follow in this order. The names
// carry no prefix because each row is used for both formats.
struct ViewerCase {
  const char* name;
  const char* viewer;  // what the player does with the ad
  Strings expected;
};

class RewardedViewerTest : public AdsTest, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(RewardedViewerTest, TheRewardRunsBeforeTheCloseAndOnlyWhenEarned) {
  const ViewerCase& c = GetParam();
  // The outcomes are set before the loads, one for each format, so both ads get the same viewer.
  outcome("rv-h-0", c.viewer);
  outcome("ri-h-0", c.viewer);
  start();
  m->LoadRewardedH();
  m->LoadHRewardedInterstitial();
  seconds(1);

  m->ShowBestRewardedAvailable(note("video reward"), note("video closed"));
  EXPECT_EQ(onScreen(), "rv-h-0");
  // The video must be gone before the next show, since an ad cannot come up while another is on
  // screen.
  ASSERT_TRUE(runUntil([&] { return onScreen() == "none"; }));
  m->ShowBestRewardedInterstitialAvailable(noteReward("inter reward"), note("inter closed"));
  EXPECT_EQ(onScreen(), "ri-h-0");
  ASSERT_TRUE(runUntil([&] { return onScreen() == "none"; }));
  // The extra second gives a late or repeated callback time to reach the list before it is
  // compared.
  seconds(1);

  // For "watched" this builds video reward, video closed, inter reward, inter closed; for
  // "closedEarly" only the two closes. Comparing the full list checks the order as well as the
  // count.
  Strings expected;
  for (const std::string& s : c.expected) {
    expected.push_back("video " + s);
  }
  for (const std::string& s : c.expected) {
    expected.push_back("inter " + s);
  }
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(offMain) << "every callback runs on the main thread";
}

INSTANTIATE_TEST_SUITE_P(Viewers, RewardedViewerTest,
                         ::testing::Values(ViewerCase{"watched", "watch", {"reward", "closed"}},
                                           ViewerCase{"closedEarly", "leave=1", {"closed"}}),
                         services_testing::CaseName());

// Rewarded videos share one pair of callbacks across the tiers, and each show overwrites it before
// the ad is known to come up. An interstitial differs: its refused show leaves the earlier
// callback alone.
TEST_F(AdsTest, ASecondRewardedVideoShowReplacesTheCallbacksOfTheFirst) {
  start();
  m->LoadRewardedH();
  m->LoadRewardedM();
  seconds(1);
  m->ShowBestRewardedAvailable(note("first reward"), note("first closed"));
  ASSERT_EQ(onScreen(), "rv-h-0");
  // While H is up, M is the best left; its show cannot come up, but the pair is replaced.
  m->ShowBestRewardedAvailable(note("second reward"), note("second closed"));
  EXPECT_EQ(onScreen(), "rv-h-0");
  seconds(6);
  // H's video was the one watched, yet its reward and close run the second pair. The first caller
  // hears nothing.
  EXPECT_EQ(seen, (Strings{"second reward", "second closed"}));
  EXPECT_TRUE(m->IsBestRewardedAvailable()) << "the refused M video is still there";
}

TEST_F(AdsTest, RewardedVideoRotationCountsThroughTheTierAndStopsAtTheLast) {
  start();
  noFill({"rv-h-0", "rv-h-1"});
  m->LoadRewardedH();
  // Each half second holds one failure, so the counter is seen at 1 after rv-h-0 and back at 0
  // after rv-h-1.
  seconds(0.5);
  EXPECT_EQ(m->HRewardCount, 1);
  seconds(0.5);
  EXPECT_EQ(m->HRewardCount, 0);
  EXPECT_TRUE(eng::Log::contains("Rewarded Failed to Load"));
  EXPECT_EQ(loads(Format::Rewarded), (Strings{"rv-h-0", "rv-h-1"}));
  EXPECT_FALSE(m->IsBestRewardedAvailable());
  m->ShowBestTierRewarded(noteReward("inter"), note("video"), note("closed"));
  seconds(6);
  EXPECT_TRUE(seen.empty()) << "nothing to show: no callback";
}

// The pointer is still null before the first load, and the check has to cope with that. Unlike the
// interstitial check, it starts no load, so a caller must load rewarded videos separately.
TEST_F(AdsTest, ATierWhoseVideoWasNeverMadeIsNotAvailable) {
  start();
  EXPECT_EQ(m->rewardedAdH, nullptr);
  EXPECT_FALSE(m->IsBestRewardedAvailable());
  EXPECT_TRUE(loads(Format::Rewarded).empty()) << "asking does not load a video";
}

struct OrderCase {
  const char* name;
  // Type 0 tries the video first within a tier, type 1 the rewarded interstitial.
  int rewardedAdType;
  const char* shownUnit;
  Strings expected;
};

class TierOrderTest : public AdsTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(TierOrderTest, TheRemoteTypeChoosesTheFormatTriedFirstInATier) {
  const OrderCase& c = GetParam();
  eng::Settings::instance().set("net.offline", true);  // the fetch fails: the record stays
  auto* data = e.createObject("Remote")->addComponent<OrvalleDataManager>();
  // The value is set before start(), so it is there whenever the manager reads it.
  data->_ServerGameData.rewardedAdType = c.rewardedAdType;
  start();
  m->LoadRewardedH();
  m->LoadHRewardedInterstitial();
  // M's video is loaded too, to show that the order of formats is settled inside H and a lower
  // tier does not step in.
  m->LoadRewardedM();
  seconds(1);
  m->ShowBestTierRewarded(noteReward("inter reward"), note("video reward"), note("closed"));
  EXPECT_EQ(onScreen(), c.shownUnit);
  seconds(6);
  EXPECT_EQ(seen, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, TierOrderTest,
    ::testing::Values(OrderCase{"videoFirst", 0, "rv-h-0", {"video reward", "closed"}},
                      OrderCase{"interstitialFirst", 1, "ri-h-0", {"inter reward", "closed"}}),
    services_testing::CaseName());

// Tiers form the outer order and formats the inner one. H has only a rewarded interstitial and M
// only a video, so H's single ad wins.
TEST_F(AdsTest, TheBestTierComesBeforeTheFormatOrder) {
  start();
  m->LoadHRewardedInterstitial();
  m->LoadRewardedM();
  seconds(1);
  m->ShowBestTierRewarded(noteReward("inter reward"), note("video reward"), note("closed"));
  EXPECT_EQ(onScreen(), "ri-h-0") << "H before M, whatever the format";
}

TEST_F(AdsTest, AShownRewardedInterstitialIsUsedUpUntilItsReloadFills) {
  start();
  m->LoadHRewardedInterstitial();
  seconds(1);
  ASSERT_TRUE(m->IsBestRewardedInterstitialAvailable());
  // Set after the first fill, so the ad on hand can still be shown while the reload that follows
  // its close fails on every identifier.
  noFill({"ri-h-0", "ri-h-1", "ri-m-0", "ri-l-0"});
  m->ShowBestTierRewarded(noteReward("reward"), nullptr, note("closed"));
  EXPECT_FALSE(m->IsBestRewardedInterstitialAvailable()) << "on screen: not available";
  seconds(6.5);
  ASSERT_EQ(seen, (Strings{"reward", "closed"}));
  // Availability cannot be judged by the pointer alone: the object remains after its ad was shown,
  // so a null check would call it ready.
  ASSERT_NE(m->rewardedInterAdH, nullptr) << "the used ad is still held";
  EXPECT_FALSE(m->IsBestRewardedInterstitialAvailable()) << "its reload did not fill";

  // A level-complete continue tests availability and goes on at once instead of waiting.
  seen.clear();
  // If the used ad counted as available, this would take the first branch and wait for a close
  // callback that never comes, leaving the player stuck.
  if (m->IsBestRewardedAvailable() || m->IsBestRewardedInterstitialAvailable())
    m->ShowBestTierRewarded(nullptr, nullptr, note("continue after the ad"));
  else
    note("continue now")();
  EXPECT_EQ(seen, Strings{"continue now"});

  ads.clearOutcomes();
  m->LoadHRewardedInterstitial();
  seconds(1);
  EXPECT_TRUE(m->IsBestRewardedInterstitialAvailable()) << "back with a reload that filled";
}

// A refused rewarded interstitial counts as a failure: the tier moves on to its next identifier. A
// refused plain interstitial stays loaded instead.
TEST_F(AdsTest, ARewardedInterstitialThatCannotComeUpRotatesAndRunsNoCallback) {
  start();
  m->LoadInterstitialH();
  m->LoadHRewardedInterstitial();
  seconds(1);
  m->ShowBestInterstitial(nullptr);
  ASSERT_EQ(onScreen(), "int-h-0");
  const size_t before = requestCount();
  m->ShowBestTierRewarded(noteReward("reward"), note("video"), note("closed"));
  // A tenth of a second is shorter than a load, so the rotation seen here comes from the refused
  // show and not from a load that failed.
  seconds(0.1);
  EXPECT_EQ(m->HRewardInterstitialCount, 1);
  EXPECT_EQ(loads(Format::RewardedInterstitial, before), Strings{"ri-h-1"});
  // This outlasts the interstitial on screen and the new load, so a callback kept by the refused
  // show would have had its chance to run.
  seconds(8);
  EXPECT_TRUE(seen.empty());
  ASSERT_TRUE(m->IsBestRewardedInterstitialAvailable());
  EXPECT_EQ(m->rewardedInterAdH->unitId(), "ri-h-1") << "the next identifier filled the tier";
}

}  // namespace
