// Interstitial tiers through the manager: rotation and its counters, the best tier, callbacks
// on close, the reload, and the separate slot.
#include <gtest/gtest.h>

#include "services_fixture.h"

namespace {

using services_testing::AdsTest;
using services_testing::Strings;
using Format = eng::AdFormat;

// A failure moves the tier's counter on and loads the next identifier at once. After the last
// identifier the counter returns to 0 and the chain ends, so an empty network is not asked
// endlessly.
TEST_F(AdsTest, BothIdentifiersOfATierFailingTryEachOnceThenStopWithTheCounterAtZero) {
  start();
  noFill({"int-h-0", "int-h-1"});
  const size_t before = requestCount();
  EXPECT_FALSE(m->IsBestInterstitialAvailable()) << "H, M and L each start a load";
  EXPECT_EQ(loads(Format::Interstitial, before), (Strings{"int-h-0", "int-m-0", "int-l-0"}));
  // The loads run one after the other: int-h-0 fails at 0.5 s and starts int-h-1, which fails at
  // 1.0 s. The two half-second steps stop right after each failure.
  seconds(0.5);
  EXPECT_EQ(m->InterstitialHCount, 1) << "identifier 0 failed: the next load uses 1";
  seconds(0.5);
  EXPECT_EQ(m->InterstitialHCount, 0) << "the last identifier failed: back to 0";
  seconds(2);
  EXPECT_EQ(loads(Format::Interstitial, before),
            (Strings{"int-h-0", "int-m-0", "int-l-0", "int-h-1"}))
      << "no further attempt until something asks";
  EXPECT_FALSE(m->interstitialH->isLoaded());

  const size_t again = requestCount();
  // The check does two things: it answers true because of M and also starts a load for H, which is
  // still empty. Calling it is therefore not free of side effects.
  EXPECT_TRUE(m->IsBestInterstitialAvailable()) << "M filled meanwhile";
  EXPECT_EQ(loads(Format::Interstitial, again), Strings{"int-h-0"})
      << "the next check starts H again at identifier 0";
}

TEST_F(AdsTest, AskingEveryFrameLetsTheLoadsUnderWayFinish) {
  start();
  const size_t before = requestCount();
  bool available = false;
  // Twenty frames have to outlast one load. If each check restarted the loads, none would finish
  // and the loop would end with available still false.
  for (int frame = 0; frame < 20 && !available; ++frame) {
    available = m->IsBestInterstitialAvailable();
    frames(1);
  }
  EXPECT_TRUE(available) << "each tier's load was restarted before it could finish";
  EXPECT_EQ(loads(Format::Interstitial, before), (Strings{"int-h-0", "int-m-0", "int-l-0"}));
}

// A callback is kept only for a show that really begins. If it were stored for later, the close of
// the second ad would also run "closed".
TEST_F(AdsTest, ShowBestInterstitialWithNothingLoadedNeverRunsItsCallback) {
  start();
  noFill({"int-h-0", "int-h-1", "int-m-0", "int-l-0"});
  m->ShowBestInterstitial(note("closed"));
  seconds(10);
  EXPECT_EQ(onScreen(), "none");
  // Later interstitials fill and close: the refused call's callback was never kept.
  ads.clearOutcomes();
  m->LoadInterstitialH();
  seconds(1);
  m->ShowBestInterstitial(note("second"));
  seconds(6);
  EXPECT_EQ(seen, Strings{"second"});
}

TEST_F(AdsTest, TheBestLoadedTierShowsItsCallbackRunsOnceOnTheMainThreadAndTheTierReloads) {
  start();
  noFill({"int-h-0", "int-h-1"});
  // The answer is ignored; the call is made to start the loads. The following 1.5 s cover both
  // failures of H and leave M filled.
  m->IsBestInterstitialAvailable();
  seconds(1.5);
  ASSERT_TRUE(m->IsBestInterstitialAvailable());
  ads.clearOutcomes();

  m->ShowBestInterstitial(note("closed"));
  EXPECT_EQ(onScreen(), "int-m-0") << "H is not loaded, so M, the next best";
  seconds(2);
  EXPECT_TRUE(seen.empty()) << "not before the ad has finished";
  // With the 2 s before, this is 5.5 s after the show, enough for the ad to finish and close.
  seconds(3.5);
  EXPECT_EQ(onScreen(), "none");
  EXPECT_EQ(seen, Strings{"closed"});
  EXPECT_FALSE(offMain);
  EXPECT_EQ(m->InterstitialMCount, 0);
  seconds(1);
  EXPECT_TRUE(m->interstitialM && m->interstitialM->isLoaded()) << "reloaded after the close";
  // The reloaded ad is left waiting for ten seconds, so a callback still attached to the tier
  // would have time to run a second time.
  seconds(10);
  EXPECT_EQ(seen, Strings{"closed"}) << "at most once per show";
}

TEST_F(AdsTest, AnAvailabilityCheckWhileAnInterstitialIsUpLeavesItOnScreenWithItsCallback) {
  start();
  m->LoadInterstitialH();
  seconds(1);
  m->ShowBestInterstitial(note("first closed"));
  ASSERT_EQ(onScreen(), "int-h-0");
  seconds(2);
  // The level-complete screen asks again two seconds later.
  m->ShowBestInterstitial(note("second closed"));
  EXPECT_EQ(onScreen(), "int-h-0") << "the ad on screen is not replaced by a load of its tier";
  seconds(3.5);
  // The second callback is dropped, because its show never came up.
  EXPECT_EQ(seen, Strings{"first closed"});
  seconds(1);
  EXPECT_TRUE(m->interstitialH->isLoaded()) << "its close loaded the tier again";
}

TEST_F(AdsTest, AnInterstitialThatCannotComeUpDropsItsCallbackUnrun) {
  start();
  m->LoadRewardedH();
  m->LoadInterstitialH();
  seconds(1);
  // The rewarded video is there only to occupy the screen, so it needs no callbacks.
  m->ShowBestRewardedAvailable(nullptr, nullptr);
  ASSERT_EQ(onScreen(), "rv-h-0");
  m->ShowBestInterstitial(note("refused"));  // another ad is up: this one cannot show
  seconds(6);
  EXPECT_EQ(onScreen(), "none");
  m->ShowBestInterstitial(note("shown"));
  // A refused show does not use up the interstitial, so the same identifier comes up here without
  // another load.
  EXPECT_EQ(onScreen(), "int-h-0") << "the refused ad is still loaded";
  seconds(6);
  EXPECT_EQ(seen, Strings{"shown"}) << "the refused show's callback does not ride on a later one";
}

TEST_F(AdsTest, TheSeparateSlotLoadsOnItsFirstAskShowsOnTheNextAndReloadsAfterItsClose) {
  start();
  // With nothing loaded, this call only starts the load and shows nothing; it does not show the ad
  // later by itself. The caller has to ask again.
  m->ShowCpinterstitial();
  EXPECT_EQ(onScreen(), "none");
  EXPECT_EQ(loads(Format::Interstitial).back(), "int-cp");
  seconds(1);
  m->ShowCpinterstitial();
  EXPECT_EQ(onScreen(), "int-cp");
  const size_t shown = requestCount();
  seconds(6);
  EXPECT_EQ(onScreen(), "none");
  // Counting from the moment the ad was up shows exactly one new request, made by the close.
  EXPECT_EQ(loads(Format::Interstitial, shown), Strings{"int-cp"});
  seconds(1);
  EXPECT_TRUE(m->CPinterstitial->isLoaded());
}

}  // namespace
