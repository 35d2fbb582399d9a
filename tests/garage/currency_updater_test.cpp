// The coin displays: the balance when shown, and at once after every earner and spender.
#include "garage/currency_updater.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/coin_balance.h"
#include "core/game_manager.h"
#include "economy_fixture.h"
#include "fuel/refill_fuel.h"
#include "garage/car_select.h"
#include "garage/coin_collect.h"
#include "garage/garage.h"
#include "garage/read_total_coins.h"

namespace {

using garage_testing::EconomyTest;

// Checks that the coin displays follow the saved balance: each writes it into its texts when it
// becomes active and again when an earning or a purchase changes it. The displays are never handed
// the new amount by the tests, which only change the balance and read the texts. The second test
// runs its changes one after another on a single balance.
class DisplayTest : public EconomyTest {
 protected:
  CurrencyUpdater* display(const std::string& name) {
    eng::SceneObject* o = inactive(name);
    auto* d = o->addComponent<CurrencyUpdater>();
    // Two texts, so that a display writing only the first of its list would be noticed.
    d->coinsTexts = {text("Coins", o), text("Coins Too", o)};
    o->setActive(true);
    return d;
  }
  static std::string shownBy(const CurrencyUpdater& d, size_t i = 0) {
    return d.coinsTexts[i]->text;
  }
};

TEST_F(DisplayTest, ADisplayShowsTheBalanceWhenShownAndIsTheLatestOne) {
  store.setInt("Coins", 120);
  CurrencyUpdater* a = display("Menu");
  EXPECT_EQ(shownBy(*a), "120");
  EXPECT_EQ(shownBy(*a, 1), "120");
  a->object().setActive(false);
  store.setInt("Coins", 900);  // changed behind its back, while hidden
  CoinBalance::earn(0);
  a->object().setActive(true);
  EXPECT_EQ(shownBy(*a), "900") << "shown again, it reads the balance anew";
  CurrencyUpdater* b = display("Shop");
  EXPECT_EQ(CurrencyUpdater::instance.get(), b);
  auto* total = e.createObject("Total")->addComponent<ReadTotalCoins>();
  total->coinsTXT = text("Total Text");
  // The total gets its text after it was added to an active object, so a frame runs before the
  // text is read.
  frames(1);
  EXPECT_EQ(total->coinsTXT->text, "Total Score : 900");
}

// Every way the balance changes in the game, each heard by every display at once.
TEST_F(DisplayTest, EveryEarnerAndSpenderRefreshesEveryDisplayAtOnce) {
  CurrencyUpdater* hud = display("HUD");
  CurrencyUpdater* menu = display("Menu");
  eng::SceneObject* cars = inactive("Vehicle Select");
  auto* select = cars->addComponent<CarSelect>();
  select->Values = {0, 400};
  // Vehicle 1 and not 0: the first run gives vehicle 0 of each class, and an owned vehicle is not
  // paid for.
  select->ID = 1;
  cars->setActive(true);
  eng::SceneObject* room = inactive("Showroom");
  auto* showroom = room->addComponent<Garage>();
  VehicleSetting van;
  van.price = 250;
  showroom->vehicleSetting = {van};
  room->setActive(true);
  eng::SceneObject* fuel = inactive("Gauge");
  auto* gauge = fuel->addComponent<Refill_Fuel>();
  fuel->setActive(true);
  eng::SceneObject* player = body("Player", "Player");
  // Lets the select, the showroom and the gauge start before their buying methods are called.
  frames(1);

  // The order matters, as each case starts from the balance the one before left: 0 + 1000 = 1000,
  // - 400 = 600, - 250 = 350, - 300 = 50, + 30 = 80. Moving or removing a case changes the amounts
  // after it.
  const struct {
    const char* what;
    std::function<void()> act;
    int after;
  } cases[] = {
      {"a reward paid in play (a quest, a level)", [] { CoinBalance::earn(1000); }, 1000},
      {"a vehicle bought in the select", [&] { select->BuyCar(); }, 600},
      {"a vehicle bought in the showroom", [&] { showroom->buy(); }, 350},
      {"fuel bought for coins", [&] { gauge->BuyFuelThroughCash(); }, 50},
      {"a roadside coin",
       [&] {
         eng::SceneObject* coin = zone("Coin", {1, 1, 1});
         // No sparkle is set; the coin pays without one.
         coin->addComponent<CoinCollect>();
         coin->setActive(true);
         moveTo(player, {0, 0, 0});
         moveTo(player, {50, 0, 50});
       },
       80},
  };
  for (const auto& c : cases) {
    // No frame runs between a purchase and the checks, so a display that waited for its next
    // update would fail. Only the roadside coin runs frames of its own, to be touched at all. One
    // display is read by its first text and the other by its second.
    c.act();
    EXPECT_EQ(store.getInt("Coins"), c.after) << c.what;
    EXPECT_EQ(shownBy(*hud), std::to_string(c.after)) << c.what;
    EXPECT_EQ(shownBy(*menu, 1), std::to_string(c.after)) << c.what;
  }
}

}  // namespace
