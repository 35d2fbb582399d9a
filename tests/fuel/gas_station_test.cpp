// The gas station: its trigger offering the refuelling button and moving the tutorial on, and
// its refuel panel filling the tank over time.
#include <gtest/gtest.h>

#include "fuel/gas_station_refil_panel.h"
#include "fuel/tutorial_fuel_station.h"
#include "fuel_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

using fuel_testing::FakeTutorial;
using fuel_testing::FuelTest;

// Enter and exit messages go straight to the station with the vehicle's collider, so no test has
// to move a body or wait for physics. The fuel watch is not created here: each test that needs one
// calls host(), which leaves room for the case without it.
class StationTriggerTest : public FuelTest {
 protected:
  StationTriggerTest() {
    stationObject = e.createObject("Station");
    stationObject->addComponent<eng::BoxCollider>()->setIsTrigger(true);
    station = stationObject->addComponent<TutorialFuelStation>();
  }
  void enter(eng::SceneObject* v) { eng::Engine::sendTriggerEnter(*stationObject, colliderOf(v)); }
  void leave(eng::SceneObject* v) { eng::Engine::sendTriggerExit(*stationObject, colliderOf(v)); }

  eng::SceneObject* stationObject = nullptr;
  TutorialFuelStation* station = nullptr;
};

// The second visit shows that leaving resets both the recorded tank and the button, so the offer
// is not used up. With no tutorial in the scene, the trigger object also stays active.
TEST_F(StationTriggerTest, AVehicleDrivingInGetsTheButtonOnEveryEntryOutsideTheTutorial) {
  host();
  eng::SceneObject* van = vehicle();
  host()->drive(van);
  for (int visit = 0; visit < 2; ++visit) {
    enter(van);
    EXPECT_EQ(station->targetVehicle.get(), &tankOf(van));
    EXPECT_TRUE(host()->buttonShown());
    leave(van);
    EXPECT_EQ(station->targetVehicle.get(), nullptr);
    EXPECT_FALSE(host()->buttonShown());
  }
  EXPECT_TRUE(stationObject->activeSelf());
}

// The walker is built by the same helper as the van and so carries a tank too; only its tag,
// "Player" instead of "Vehicle", sets it apart.
TEST_F(StationTriggerTest, ABodyWithoutATankShowsTheButtonOnlyWhileAVehicleIsRecorded) {
  host();
  eng::SceneObject* walker = vehicle(62, 62, "Player");  // not a player's vehicle
  enter(walker);
  EXPECT_FALSE(host()->buttonShown());
  eng::SceneObject* van = vehicle();
  host()->drive(van);
  enter(van);
  EXPECT_TRUE(host()->buttonShown());
  // Hidden by hand, so that the button seen next can only come from the walker's entry and not
  // from the van's.
  host()->button->setActive(false);
  enter(walker);
  EXPECT_TRUE(host()->buttonShown()) << "the van is still recorded";
  leave(walker);  // not a vehicle: the van stays recorded
  EXPECT_EQ(station->targetVehicle.get(), &tankOf(van));
  EXPECT_TRUE(host()->buttonShown());
}

// FakeTutorial attaches itself to the seam when created and reports that it is showing, so it must
// exist before the van enters. The button has to stay up even though the station switches its own
// object off.
TEST_F(StationTriggerTest, DuringTheTutorialTheFirstArrivalMovesItOnAndRemovesTheTrigger) {
  host();
  auto* tutorial = e.createObject("Tutorial")->addComponent<FakeTutorial>();
  eng::SceneObject* van = vehicle();
  host()->drive(van);
  enter(van);
  EXPECT_EQ(tutorial->advances, 1);
  EXPECT_TRUE(host()->buttonShown());
  EXPECT_FALSE(stationObject->activeSelf());
}

// The station records the van that stands in it, but its panel fills only the tank of the
// vehicle driven: out of the van, the button waits for the player to get back in.
TEST_F(StationTriggerTest, OnFootAtTheStationTheButtonWaitsForThePlayerToGetBackIn) {
  host();
  eng::SceneObject* van = vehicle();
  host()->drive(van);
  enter(van);
  EXPECT_TRUE(host()->buttonShown());
  // Only the watch is told that the player got out; no exit message is sent, so the station still
  // holds the van's tank while the button goes.
  host()->drive(nullptr);  // out, the van still in the station
  EXPECT_EQ(station->targetVehicle.get(), &tankOf(van));
  EXPECT_FALSE(host()->buttonShown());
  host()->drive(van);
  EXPECT_TRUE(host()->buttonShown());
  leave(van);
  host()->drive(nullptr);
  host()->drive(van);
  EXPECT_FALSE(host()->buttonShown()) << "driving away took the offer with it";
}

// host() is never called, so there is no watch to offer a button, and the entry must still record
// the tank.
TEST_F(StationTriggerTest, WithoutAFuelWatchTheStationOnlyRecordsTheVehicle) {
  eng::SceneObject* van = vehicle();
  enter(van);
  EXPECT_EQ(station->targetVehicle.get(), &tankOf(van));
}

class RefilPanelTest : public FuelTest {
 protected:
  RefilPanelTest() {
    eng::SceneObject* o = e.createObject("Refuel Panel");
    // Inactive until the buttons, image and heading are set, so that open() is the first
    // activation and finds them all in place.
    o->setActive(false);
    closeBtn = e.createObject("Close", o);
    refillBtn = e.createObject("Refill", o);
    okBtn = e.createObject("OK", o);
    fill = e.createObject("Fill", o)->addComponent<eng::Image>();
    heading = e.createObject("Heading", o)->addComponent<eng::Text>();
    panel = o->addComponent<GasStationRefilPanel>();
    panel->closeBtn = closeBtn;
    panel->refillBtn = refillBtn;
    panel->okBtn = okBtn;
    panel->refuelingImage = fill;
    panel->heading = heading;
  }
  void open() { panel->object().setActive(true); }

  GasStationRefilPanel* panel = nullptr;
  eng::SceneObject *closeBtn = nullptr, *refillBtn = nullptr, *okBtn = nullptr;
  eng::Image* fill = nullptr;
  eng::Text* heading = nullptr;
};

TEST_F(RefilPanelTest, FromTenUnitsItFillsForFiftyOneSecondsAndStopsShortOfTheLastUnit) {
  eng::SceneObject* van = vehicle(10, 62);
  host()->drive(van);
  // Set by hand so that the panel's clearing of it at the end can be seen.
  host()->watch.isGoingToRefuel = true;
  open();
  EXPECT_EQ(heading->text, "Gas Staion");
  EXPECT_TRUE(closeBtn->activeSelf());
  EXPECT_TRUE(refillBtn->activeSelf());
  EXPECT_FALSE(okBtn->activeSelf());
  EXPECT_FLOAT_EQ(fill->fillAmount(), 10.0f / 62);

  panel->RefilFuel();
  EXPECT_EQ(heading->text, "Refilling");
  EXPECT_FALSE(closeBtn->activeSelf());
  EXPECT_FALSE(refillBtn->activeSelf());
  seconds(50.9);
  EXPECT_LT(tankOf(van).fuelTank, 61);
  seconds(0.2);
  EXPECT_GE(tankOf(van).fuelTank, 61);
  // Filling goes in whole steps, so the tank may pass 61 by one step's worth, 0.02 units at this
  // rate; the rest is room for float rounding.
  EXPECT_LE(tankOf(van).fuelTank, 61 + kDt + 1e-3f);
  EXPECT_TRUE(host()->watch.isGoingToRefuel) << "half a second passes first";
  EXPECT_FALSE(okBtn->activeSelf());
  seconds(0.6);
  EXPECT_FALSE(host()->watch.isGoingToRefuel) << "the low-fuel panel may come again";
  EXPECT_EQ(heading->text, "Refilling Complete");
  EXPECT_TRUE(okBtn->activeSelf());
  EXPECT_LT(tankOf(van).fuelTank, 62);
  EXPECT_NEAR(fill->fillAmount(), tankOf(van).fill(), 1e-6);

  panel->object().setActive(false);  // opened again: back to idle
  open();
  EXPECT_EQ(heading->text, "Gas Staion");
  EXPECT_FALSE(okBtn->activeSelf());
}

TEST_F(RefilPanelTest, OpenedOnFootItFillsNothing) {
  host();  // the player got out inside the trigger: no vehicle
  // An arbitrary mark: with no tank to read, opening must leave the image as it was.
  fill->setFillAmount(0.25f);
  open();
  EXPECT_EQ(heading->text, "Gas Staion");
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
  panel->RefilFuel();
  frames(5);
  EXPECT_FALSE(panel->refilling());
  EXPECT_EQ(heading->text, "Gas Staion");
  EXPECT_TRUE(refillBtn->activeSelf());
}

// 4 units a second for 10 seconds give 40 from an empty tank, well below the point where filling
// stops. The tolerance of 0.1 leaves room for one step of 0.08.
TEST_F(RefilPanelTest, TheRefillRateIsTheFuelWatchs) {
  eng::SceneObject* van = vehicle(0, 62);
  host()->drive(van);
  host()->watch.refuelSpeed = 4;
  open();
  panel->RefilFuel();
  seconds(10);
  EXPECT_NEAR(tankOf(van).fuelTank, 40, 0.1);
}

}  // namespace
