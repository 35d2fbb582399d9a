// The simple fuel gauge: its video button, refills for coins and for a video, fuel cans, and the
// fuel stop that holds a vehicle.
#include "fuel/refill_fuel.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/event_manager.h"
#include "fuel/fuel_on_road.h"
#include "fuel/refill_fuel_panal.h"
#include "fuel_fixture.h"
#include "platform/ads/ad_service.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "services/ads_manager_wrapper.h"

namespace {

using fuel_testing::FuelTest;

// Drives the gauge, the fuel cans and a fuel stop through engine frames and trigger messages, then
// reads back the fuel amount, the bar's fill, the active flags and the saved coins. The helpers
// build a gauge and, where a test wants a video, start the ads; neither is handed to the other,
// and the cans are not handed the gauge. The last test uses the plain fixture, since a fuel stop
// needs no gauge.
class GaugeTest : public FuelTest {
 protected:
  // The object is inactive while its fields are set, so the gauge first becomes active with its
  // bar, button and panel in place. The button and the panel start hidden, and one frame runs
  // before the test looks at them.
  Refill_Fuel* gauge(float amount) {
    eng::SceneObject* o = e.createObject("Gauge");
    o->setActive(false);
    bar = e.createObject("Bar", o)->addComponent<eng::Image>();
    videoButton = e.createObject("Video Button", o);
    videoButton->setActive(false);
    filling = e.createObject("Filling", o);
    filling->setActive(false);
    auto* g = o->addComponent<Refill_Fuel>();
    g->Total_Amount_of_Fuel = amount;
    g->FuelBarImage = bar;
    g->RewardedVideoForFuel = videoButton;
    g->FuelIsFilling_Panal = filling;
    o->setActive(true);
    frames(1);
    return g;
  }
  void startAds() {
    ads = e.createObject("Ads")->addComponent<AdsManagerWrapper>();
    ads->HRewardedadUnitId = {"rv-h-0"};
    ads->initialize(true);
    // At most 200 frames, so that a start that never succeeds ends in the failed assertion below
    // and not in a hang.
    for (int i = 0; i < 200 && !ads->InitSucceded(); ++i) frames(1);
    ads->LoadRewardedH();
    seconds(1);
    ASSERT_TRUE(ads->IsBestRewardedAvailable());
  }
  bool adOnScreen() { return e.system<eng::AdService>().display().has_value(); }

  eng::Image* bar = nullptr;
  eng::SceneObject* videoButton = nullptr;
  eng::SceneObject* filling = nullptr;
  AdsManagerWrapper* ads = nullptr;
};

// 0.4 still counts as low and 0.41 no longer does. The ad is ready before the gauge's first frame,
// so that frame alone decides about the button.
TEST_F(GaugeTest, TheVideoButtonShowsAtOrBelowFourTenthsWhenAnAdIsReady) {
  startAds();
  Refill_Fuel* g = gauge(0.4f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);
  EXPECT_TRUE(videoButton->activeSelf());
  g->Total_Amount_of_Fuel = 0.41f;
  frames(1);
  EXPECT_FALSE(videoButton->activeSelf());
}

TEST_F(GaugeTest, WithNoAdReadyALowGaugeLeavesTheButtonAsItIs) {
  Refill_Fuel* g = gauge(0.2f);
  frames(2);
  EXPECT_FALSE(videoButton->activeSelf());
  // Switched on by hand to show that a low gauge with no ad writes nothing to the button: it
  // neither shows nor hides it. Above the threshold the button is hidden even with no ad, as 0.9
  // shows.
  videoButton->setActive(true);
  frames(2);
  EXPECT_TRUE(videoButton->activeSelf());
  g->Total_Amount_of_Fuel = 0.9f;
  frames(1);
  EXPECT_FALSE(videoButton->activeSelf());
}

TEST_F(GaugeTest, BuyingFuelCostsThreeHundredCoinsAndNeedsThem) {
  Refill_Fuel* g = gauge(0.1f);
  store.setInt("Coins", 299);
  g->BuyFuelThroughCash();
  EXPECT_FLOAT_EQ(g->Total_Amount_of_Fuel, 0.1f);
  EXPECT_EQ(store.getInt("Coins"), 299);
  EXPECT_FALSE(filling->activeSelf());

  store.setInt("Coins", 300);
  std::vector<int> told;
  // Subscribed after the refused purchase, so the list holds only what the paid one sends: one
  // call with the new balance, 300 - 300 = 0.
  const eng::Subscription heard =
      EventManager::UpdateCoins.subscribe([&](int c) { told.push_back(c); });
  g->BuyFuelThroughCash();
  EXPECT_EQ(told, std::vector<int>{0}) << "the coin displays hear of the purchase";
  EXPECT_FLOAT_EQ(g->Total_Amount_of_Fuel, 1);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
  EXPECT_EQ(store.getInt("Coins"), 0);
  EXPECT_TRUE(filling->activeSelf());
  // The panel stays for about four seconds: still there at 3.9, gone at 3.9 + 0.2 = 4.1. The
  // margins keep the length of a frame from deciding the result.
  seconds(3.9);
  EXPECT_TRUE(filling->activeSelf());
  seconds(0.2);
  EXPECT_FALSE(filling->activeSelf());
}

TEST_F(GaugeTest, AWatchedVideoFillsTheGaugeAndNoAdMeansNothing) {
  Refill_Fuel* g = gauge(0.1f);
  g->BuyFuelThroughRewardedVideo();
  frames(5);
  EXPECT_FLOAT_EQ(g->Total_Amount_of_Fuel, 0.1f);

  startAds();
  g->BuyFuelThroughRewardedVideo();
  ASSERT_TRUE(adOnScreen());
  // The video is only on screen so far; asking for it must not fill the gauge.
  EXPECT_FLOAT_EQ(g->Total_Amount_of_Fuel, 0.1f);
  for (int i = 0; i < 1000 && adOnScreen(); ++i) frames(1);
  frames(1);
  EXPECT_FLOAT_EQ(g->Total_Amount_of_Fuel, 1);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
}

TEST_F(GaugeTest, AFuelCanAddsThreeTenthsOrSetsAnOverfullGaugeBackToOne) {
  Refill_Fuel* g = gauge(0.9f);
  eng::SceneObject* spark = e.createTemplate("Spark");
  eng::SceneObject* car = vehicle(62, 62, "Player");
  // Each can starts from what the one before left: 0.9 + 0.3 = 1.2; 1.2 is overfull, so the gauge
  // goes back to 1.0; then 1.0 + 0.3 = 1.3, since exactly 1 is not overfull.
  const float expected[] = {1.2f, 1.0f, 1.3f};
  for (float after : expected) {
    eng::SceneObject* can = e.createObject("Can");
    can->transform().setPosition(eng::Vec3(3, 0, 4));
    can->addComponent<FuelOnRoad>()->Particel_Hit = spark;
    eng::Engine::sendTriggerStay(*can, colliderOf(car));
    // A can counts once: if this repeat were taken too, the first can would go to 1.2 and then
    // back to 1.0.
    eng::Engine::sendTriggerStay(*can, colliderOf(car));  // a second collider in the same step
    EXPECT_FLOAT_EQ(g->Total_Amount_of_Fuel, after);
    frames(1);
    EXPECT_EQ(e.findPath("/Can"), nullptr) << "picked up and gone";
  }
  int sparks = 0;
  for (eng::SceneObject* o : e.allObjects())
    if (o->name() == "Spark") ++sparks;
  EXPECT_EQ(sparks, 3);
}

TEST_F(GaugeTest, ACanIgnoresWhatIsNotThePlayer) {
  Refill_Fuel* g = gauge(0.5f);
  eng::SceneObject* can = e.createObject("Can");
  can->addComponent<FuelOnRoad>();
  eng::Engine::sendTriggerStay(*can, colliderOf(vehicle()));
  frames(1);
  EXPECT_FLOAT_EQ(g->Total_Amount_of_Fuel, 0.5f);
  EXPECT_NE(e.findPath("/Can"), nullptr);
}

TEST_F(FuelTest, AFuelStopHoldsTheVehicleForTwoSecondsAndLetsGoWhenItLeaves) {
  eng::SceneObject* stop = e.createObject("Fuel Stop");
  eng::SceneObject* fuelPanel = e.createObject("Fuel Panel");
  fuelPanel->setActive(false);
  stop->addComponent<RefillFuelPanal>()->FuelPanal = fuelPanel;
  eng::SceneObject* car = vehicle(62, 62, "Player");
  auto* body = car->addComponent<eng::Rigidbody>();
  eng::Engine::sendTriggerEnter(*stop, colliderOf(car));
  EXPECT_TRUE(fuelPanel->activeSelf());
  EXPECT_TRUE(body->isKinematic());
  seconds(1.9);
  EXPECT_TRUE(body->isKinematic());
  seconds(0.2);
  EXPECT_FALSE(body->isKinematic());
  // Held again by hand, so that the release below comes from leaving and not from the two seconds
  // that already ran out.
  body->setIsKinematic(true);
  eng::Engine::sendTriggerExit(*stop, colliderOf(car));
  EXPECT_FALSE(fuelPanel->activeSelf());
  EXPECT_FALSE(body->isKinematic());
}

}  // namespace
