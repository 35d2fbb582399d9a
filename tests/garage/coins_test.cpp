// Coins outside the levels: roadside coins and the coins for a video.
#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "garage/coin_collect.h"
#include "garage/coins_rewarded_handler.h"

namespace {

using garage_testing::EconomyTest;

// Earns coins by moving a body into coin zones and by playing rewarded videos, and checks the
// saved total after each. The roadside tests let physics deliver the trigger messages while frames
// run; the video tests set how the ad ends, and a new outcome is followed by a new load.
class RoadsideTest : public EconomyTest {
 protected:
  CoinCollect* coin(eng::Vec3 at) {
    eng::SceneObject* o = zone("Coin", {1, 1, 1});
    o->transform().setPosition(at);
    auto* c = o->addComponent<CoinCollect>();
    c->Particel_Hit = sparkle;
    o->setActive(true);
    return c;
  }
  int sparkles() {
    int n = 0;
    for (const eng::SceneObject* o : e.allObjects()) n += o->name() == "Sparkle";
    return n;
  }
  // Null until a test makes the template. A coin takes the value it has at that moment, so the
  // template comes before the first coin.
  eng::SceneObject* sparkle = nullptr;
};

TEST_F(RoadsideTest, TwoCoinsTakenInOneStepPaySixtyAndLeaveTheirSparklesForASecond) {
  sparkle = e.createTemplate("Sparkle");
  store.setInt("Coins", 5);
  // Engine references and not plain pointers: a taken coin is destroyed, and the reference can
  // then be asked whether it still exists.
  eng::Ref<CoinCollect> a = coin({0, 0, 0}), b = coin({0, 0.5f, 0});
  eng::SceneObject* player = body("Player", "Player");
  player->addComponent<eng::BoxCollider>()->setCenter({0, 0.5f, 0});  // two colliders
  moveTo(player, {0, 0, 0});
  // 5 + 2 * 30 = 65. Were both of the player's colliders paid for at both coins, it would be 5 + 4
  // * 30 = 125.
  EXPECT_EQ(onDisk("Coins"), 65);
  EXPECT_FALSE(a) << "taken";
  EXPECT_FALSE(b);
  EXPECT_EQ(sparkles(), 2);
  seconds(1.1);
  EXPECT_EQ(sparkles(), 0);
}

TEST_F(RoadsideTest, OnlyTheCharacterOnFootTakesACoin) {
  CoinCollect* c = coin({0, 0, 0});
  moveTo(body("Van", "Vehicle"), {0, 0, 0});
  EXPECT_FALSE(c->collected);
  EXPECT_EQ(onDisk("Coins"), 0);
}

class CoinVideoTest : public EconomyTest {
 protected:
  CoinsRewardedHandler* offer() {
    eng::SceneObject* o = inactive("Offer");
    auto* h = o->addComponent<CoinsRewardedHandler>();
    h->NoVideoAvailblePanal = e.createObject("No Video");
    h->RewardedPanal = e.createObject("Rewarded");
    h->NoVideoAvailblePanal->setActive(false);
    h->RewardedPanal->setActive(false);
    o->setActive(true);
    return h;
  }
};

TEST_F(CoinVideoTest, CoinsComeOnlyWithTheVideosReward) {
  CoinsRewardedHandler* h = offer();
  store.setInt("Coins", 20);
  h->ShowRewardedVideo();  // no ad manager, nothing ready
  EXPECT_TRUE(shown(h->NoVideoAvailblePanal.get()));
  EXPECT_EQ(onDisk("Coins"), 20);

  startAds("leave=1");  // closed after a second: no reward
  h->NoVideoAvailblePanal->setActive(false);
  h->ShowRewardedVideo();
  EXPECT_TRUE(adOnScreen());
  EXPECT_EQ(onDisk("Coins"), 20) << "nothing before the reward";
  watchAd();
  EXPECT_EQ(onDisk("Coins"), 20);
  EXPECT_FALSE(shown(h->RewardedPanal.get()));

  videoOutcome("watch");
  // The first ad has been shown, so another is loaded under the new outcome and given a second to
  // become ready.
  ads->LoadRewardedH();
  seconds(1);
  h->ShowRewardedVideo();
  watchAd();
  // 20 + 1000; the video closed early added nothing.
  EXPECT_EQ(onDisk("Coins"), 1020) << "exactly once";
  EXPECT_TRUE(shown(h->RewardedPanal.get()));
  EXPECT_FALSE(shown(h->NoVideoAvailblePanal.get()));
}

TEST_F(CoinVideoTest, WithNoFillNothingIsPaid) {
  CoinsRewardedHandler* h = offer();
  startAds();
  videoOutcome("nofill");
  ads->LoadRewardedH();
  seconds(1);
  h->ShowRewardedVideo();
  EXPECT_FALSE(adOnScreen());
  EXPECT_TRUE(shown(h->NoVideoAvailblePanal.get()));
  // Time for a late payment to show itself, if one were made.
  seconds(2);
  EXPECT_EQ(onDisk("Coins"), 0);
}

}  // namespace
