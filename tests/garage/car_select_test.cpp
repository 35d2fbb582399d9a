// The vehicle select of the numbered levels: the first run, stepping with the rating bars,
// buying with coins under the class's own keys, and selecting only what is owned.
#include "garage/car_select.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy_fixture.h"

namespace {

using garage_testing::EconomyTest;

// Plays the vehicle select by calling its button handlers and checks the panels, rating bars,
// price and saved keys that follow. Ownership and selection live in the saved keys, which outlast
// the select object, so the tests grant or withdraw a vehicle by writing a key: 3 under "Bus1"
// means bus 1 is owned. Buying and selecting act on the vehicle at ID, so a test steps there
// first.
class SelectTest : public EconomyTest {
 protected:
  // Prices are 100 times the index, so vehicle 3 costs 300. Eight vehicles are one more than the
  // rating table has rows, which leaves vehicle 7 without one. The object becomes active only once
  // its lists and panels are filled, because starting up already shows a price and a lock state.
  CarSelect* make(VehicleType type, int count = 8) {
    eng::SceneObject* o = inactive("Select");
    s = o->addComponent<CarSelect>();
    s->vType = type;
    for (int i = 0; i < count; ++i) {
      s->cars.push_back(e.createObject("Vehicle " + std::to_string(i)));
      s->Values.push_back(100 * i);
    }
    for (int i = 0; i < 3; ++i)
      s->ParCarProperties.push_back(e.createObject("Bar")->addComponent<eng::Image>());
    // The list holds pointers to the fields, so the loop fills the select's own references. Every
    // panel starts hidden; one found shown later was opened by the select.
    for (eng::ObjectRef* p :
         {&s->Lock, &s->Buy, &s->Shop, &s->BuyCarDLG, &s->NoCashDLG, &s->Loading}) {
      *p = e.createObject("Panel");
      (*p)->setActive(false);
    }
    s->CarValue = text("Price");
    s->LevelNameDay = "DayLevel";
    s->LevelNameNight = "NightLevel";
    o->setActive(true);
    frames(1);
    return s;
  }
  std::vector<float> bars() {
    std::vector<float> out;
    for (const auto& b : s->ParCarProperties) out.push_back(b->fillAmount());
    return out;
  }
  CarSelect* s = nullptr;
};

TEST_F(SelectTest, TheFirstRunGivesVehicleZeroOfEveryClassOnce) {
  make(VehicleType::Bus);
  // The select was opened for buses only, yet all three classes get their vehicle 0.
  for (const char* key : {"Car0", "Bus0", "Truck0", "FirstRun"}) EXPECT_EQ(onDisk(key), 3) << key;
  EXPECT_FALSE(shown(s->Lock.get())) << "bus 0 is owned";
  EXPECT_EQ(s->CarValue->text, "0");
  store.setInt("Car0", 0);  // taken back by hand: a later start does not give it again
  e.destroyImmediate(&s->object());
  make(VehicleType::Car);
  EXPECT_EQ(onDisk("Car0"), 0);
  EXPECT_TRUE(shown(s->Lock.get()));
}

TEST_F(SelectTest, SteppingSetsTheBarsOfVehiclesZeroToSixButNotOnAWrap) {
  make(VehicleType::Car);
  const std::vector<std::vector<float>> table = {
      {0.4f, 0.3f, 0.4f}, {0.5f, 0.4f, 0.5f}, {0.6f, 0.2f, 0.4f}, {0.4f, 0.4f, 0.6f},
      {0.5f, 0.4f, 0.6f}, {0.7f, 0.4f, 0.7f}, {0.8f, 0.8f, 0.8f}};
  // Starts at 1 because the select opens on vehicle 0 and steps before the bars are read.
  for (int id = 1; id <= 6; ++id) {
    s->NextCar();
    EXPECT_EQ(s->ID, id);
    EXPECT_EQ(bars(), table[static_cast<size_t>(id)]) << id;
    EXPECT_TRUE(shown(s->cars[static_cast<size_t>(id)].get()));
    EXPECT_FALSE(shown(s->cars[static_cast<size_t>(id - 1)].get()));
  }
  s->NextCar();  // vehicle 7: no row in the table
  EXPECT_EQ(bars(), table[6]);
  EXPECT_EQ(s->CarValue->text, "700");
  s->NextCar();  // wraps to 0: the bars stay
  EXPECT_EQ(s->ID, 0);
  EXPECT_EQ(bars(), table[6]);
  s->PrevCar();  // wraps to the last
  EXPECT_EQ(s->ID, 7);
  // From 7 through 6 to 5. Row 5 differs from row 6, so the bars prove that stepping back sets
  // them too.
  s->PrevCar();
  s->PrevCar();
  EXPECT_EQ(bars(), table[5]);
}

// Stepping alone saves the selection; SelectCar is not called here.
TEST_F(SelectTest, OnlyAnOwnedCarComingOnShowBecomesTheSelectedCar) {
  make(VehicleType::Car);
  store.setInt("Car2", 3);
  s->NextCar();  // car 1, not owned
  EXPECT_EQ(onDisk("CarID"), 0) << "an unbought car never spawns";
  EXPECT_TRUE(shown(s->Lock.get()));
  EXPECT_TRUE(shown(s->Buy.get()));
  s->NextCar();  // car 2, owned
  EXPECT_EQ(onDisk("CarID"), 2);
  EXPECT_FALSE(shown(s->Lock.get()));
}

TEST_F(SelectTest, BuyingTakesThePriceUnderTheClasssOwnKeyOrChangesNothing) {
  const struct {
    VehicleType type;
    const char *key, *other;
  } classes[] = {{VehicleType::Car, "Car3", "Bus3"},
                 {VehicleType::Bus, "Bus3", "Car3"},
                 {VehicleType::Truck, "Truck3", "Car3"}};
  for (const auto& c : classes) {
    // Clears "FirstRun" as well, so each class begins with only vehicle 0 owned. Without it the
    // "Car3" bought in the first pass would still be 3 when the bus pass expects 0 there.
    store.deleteAll();
    make(c.type);
    for (int i = 0; i < 3; ++i) s->NextCar();  // vehicle 3: 300 coins
    store.setInt("Coins", 299);
    // The dialog only tells the player what the coins allow. BuyCar is called after it either way
    // and has to refuse by itself at 299 coins.
    s->ShowDialog({});
    EXPECT_TRUE(shown(s->NoCashDLG.get())) << c.key;
    s->BuyCar();
    EXPECT_EQ(onDisk("Coins"), 299) << c.key;
    EXPECT_EQ(onDisk(c.key), 0) << c.key;
    EXPECT_TRUE(shown(s->Shop.get())) << c.key;
    EXPECT_TRUE(shown(s->Lock.get())) << c.key;

    store.setInt("Coins", 300);
    s->ShowDialog({});
    EXPECT_TRUE(shown(s->BuyCarDLG.get())) << c.key;
    s->BuyCar();
    EXPECT_EQ(onDisk("Coins"), 0) << c.key;
    EXPECT_EQ(onDisk(c.key), 3) << c.key;
    EXPECT_EQ(onDisk(c.other), 0) << c.key << ": no other class's vehicle is given";
    EXPECT_FALSE(shown(s->BuyCarDLG.get())) << c.key;
    EXPECT_FALSE(shown(s->Lock.get())) << c.key;
    // Enough for a second purchase, so that coins left at 300 show that ownership stopped it and
    // not a lack of money.
    store.setInt("Coins", 300);
    s->BuyCar();  // owned: not paid for again
    EXPECT_EQ(onDisk("Coins"), 300) << c.key;
    e.destroyImmediate(&s->object());
  }
}

TEST_F(SelectTest, SelectingAnOwnedBusSavesItAndLoadsItsLevelByDayOrNight) {
  make(VehicleType::Bus);
  s->NextCar();
  s->SelectCar();  // bus 1 is not owned: nothing
  EXPECT_EQ(onDisk("BusID"), 0);
  EXPECT_FALSE(shown(s->Loading.get()));
  store.setInt("Bus1", 3);
  // At 3 this picks the night name over the day name; both were set when the select was built.
  store.setInt("NightMode", 3);
  s->SelectCar();
  EXPECT_EQ(onDisk("BusID"), 1);
  EXPECT_TRUE(shown(s->Loading.get()));
  frames(1);
  EXPECT_TRUE(eng::Log::contains("NightLevel")) << "the night level was asked for";
}

}  // namespace
