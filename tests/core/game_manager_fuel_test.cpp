// GameManager's fuel: the low-fuel watch and its panel, the ad refill, the route to the nearest
// gas station, the refuelling panel, refuelling the whole fleet.
#include <gtest/gtest.h>

#include "core/player_vehicles_controller.h"
#include "game_manager_fixture.h"
#include "platform/physics/rigidbody.h"

namespace {

using core_testing::FakeQuests;
using core_testing::GameManagerTest;

// Fixture for the low-fuel watch. Its tests set a tank level on the active vehicle, run frames so
// that the watch can look at it, then read the two panels, the refuel flag and the time scale. The
// two panel pointers stay null until managerWithPanels has run, so a test calls that before it
// reads them.
class FuelWatchTest : public GameManagerTest {
 protected:
  // The panels are made before the manager because the setup callback copies the two member
  // pointers into the manager's fuel part.
  GameManager* managerWithPanels() {
    lowPanel = panel("Low Fuel");
    warning = panel("Warning");
    return makeManager([&](GameManager& g) {
      g.fuel.lowFuelPanel = lowPanel;
      g.fuel.lowFuelWarning = warning;
    });
  }
  eng::SceneObject* lowPanel = nullptr;
  eng::SceneObject* warning = nullptr;
};

struct WatchCase {
  const char* name;
  float tank;
  bool raised;
};

class LowFuelThresholdTest : public FuelWatchTest,
                             public ::testing::WithParamInterface<WatchCase> {};

// One frame after the vehicle becomes active is enough for the watch to act. The four effects go
// together: at 0.49 both panels are up, the refuel is flagged and the time scale is 0, while at
// 0.5 none of this happens and the scale stays 1.
TEST_P(LowFuelThresholdTest, BelowHalfAUnitThePanelPausesTheGame) {
  const WatchCase& c = GetParam();
  GameManager* m = managerWithPanels();
  m->SetActiveVehicle(vehicle("Van", c.tank));
  frames(1);
  EXPECT_EQ(lowPanel->activeSelf(), c.raised);
  EXPECT_EQ(warning->activeSelf(), c.raised);
  EXPECT_EQ(m->isGoingToRefuel(), c.raised);
  EXPECT_EQ(timeScale(), c.raised ? 0 : 1);
}

// The limit is strict, so the pair 0.5 and 0.49 pins it from both sides: half a unit exactly is
// still enough fuel.
INSTANTIATE_TEST_SUITE_P(Levels, LowFuelThresholdTest,
                         ::testing::Values(WatchCase{"exactlyHalf", 0.5f, false},
                                           WatchCase{"justBelow", 0.49f, true},
                                           WatchCase{"empty", 0, true},
                                           WatchCase{"full", 62, false}),
                         core_testing::CaseName());

// On the way to a station (the refuel still under way) the tank may run dry before it: the van
// stands, and only the panel's choices can get the player going again.
TEST_F(FuelWatchTest, RunningDryOnTheWayToAStationOffersTheChoicesAgainOnce) {
  GameManager* m = managerWithPanels();
  // 0.3 is low enough to raise the panel on the first frame, yet leaves some fuel, so that running
  // dry can follow as a separate event.
  eng::SceneObject* van = vehicle("Van", 0.3f, 10);
  m->SetActiveVehicle(van);
  frames(1);
  ASSERT_TRUE(lowPanel->activeSelf());
  m->SetNearestFuelStationAsTarget();  // no station here: the panel goes, the refuel stays
  EXPECT_FALSE(lowPanel->activeSelf());
  EXPECT_TRUE(m->isGoingToRefuel());
  frames(5);
  EXPECT_FALSE(lowPanel->activeSelf()) << "not raised again while there is fuel";
  // While the refuel is under way a level below half no longer raises the panel. Reaching 0 does,
  // and this line makes that change without driving the van.
  tankOf(van).fuelTank = 0;  // the last of it burnt
  frames(1);
  EXPECT_TRUE(lowPanel->activeSelf());
  EXPECT_EQ(timeScale(), 0);
  // The tank is still at 0 here, so a watch that looked only at the level would raise the panel
  // again within the next frames.
  m->HideFuelLowPanel();
  frames(5);
  EXPECT_FALSE(lowPanel->activeSelf()) << "once each time it runs dry, not every frame";
  // A refill that starts from 0 passes through the low levels again, and must not bring the panel
  // back while it does.
  m->RefillFuel();
  seconds(3);
  EXPECT_GT(tankOf(van).fuelTank, 0);
  EXPECT_FALSE(lowPanel->activeSelf());
}

TEST_F(FuelWatchTest, ThePanelIsRaisedOnceUntilARefillFinishes) {
  GameManager* m = managerWithPanels();
  eng::SceneObject* van = vehicle("Van", 0.49f, 10);
  m->SetActiveVehicle(van);
  frames(1);
  m->HideFuelLowPanel();  // the player closes it without refuelling
  frames(5);
  EXPECT_FALSE(lowPanel->activeSelf());
  EXPECT_EQ(timeScale(), 1);
  m->RefillFuel();
  // The refill adds about one unit a second and ends just above 9 for this tank of 10. From 0.49
  // that takes some 8.5 seconds, so ten cover it.
  seconds(10);
  EXPECT_FALSE(m->isGoingToRefuel());
  EXPECT_FALSE(warning->activeSelf()) << "the tank is above half a unit again";
  // A finished refill arms the watch again, so a second drop below half counts as new.
  tankOf(van).fuelTank = 0.3f;
  frames(1);
  EXPECT_TRUE(lowPanel->activeSelf()) << "raised again after the refill";
}

TEST_F(FuelWatchTest, OnFootNothingIsWatched) {
  GameManager* m = managerWithPanels();
  // The van is empty but is not made the active vehicle, so its tank must not count even though 0
  // is far below the limit.
  vehicle("Parked Van", 0);
  frames(3);
  EXPECT_FALSE(lowPanel->activeSelf());
  EXPECT_FALSE(m->isGoingToRefuel());
}

// Traces the refill for a tank of 10: at about one unit a second it is under 9 after 8.9 seconds
// and has reached 9 after 9.1. It ends on the first frame that finds the tank at capacity less
// one, so the last step may carry it over by up to one frame's worth.
TEST_F(FuelWatchTest, TheAdRefillFromEmptyEndsJustAboveCapacityLessOne) {
  GameManager* m = managerWithPanels();
  eng::SceneObject* van = vehicle("Van", 0, 10);
  m->SetActiveVehicle(van);
  frames(1);
  m->RefillFuel();
  // Time starts again as soon as the refill begins, but the panel stays up until the refill ends,
  // as the checks on both sides of the nine-second mark show.
  EXPECT_EQ(timeScale(), 1);
  seconds(8.9);
  EXPECT_LT(tankOf(van).fuelTank, 9);
  EXPECT_TRUE(lowPanel->activeSelf());
  seconds(0.2);
  EXPECT_GE(tankOf(van).fuelTank, 9);
  EXPECT_LE(tankOf(van).fuelTank, 9 + kDt + 1e-4f);  // one frame's addition at most
  EXPECT_FALSE(lowPanel->activeSelf());
  EXPECT_FALSE(m->isGoingToRefuel());
  // A refill still running would add about five more units here, so a level under 9.1 shows that
  // it has ended.
  seconds(5);
  EXPECT_LT(tankOf(van).fuelTank, 9.1f) << "the refill stops short of the last unit";
}

// startAds is not called, so there is no video to show. The request must then leave the game
// paused with the panel up, or the player would lose the other choices without getting fuel.
TEST_F(FuelWatchTest, RefillByShowingAdWithNoVideoLeavesThePanelUp) {
  GameManager* m = managerWithPanels();
  m->SetActiveVehicle(vehicle("Van", 0.2f, 10));
  frames(1);
  m->RefillByShowingAd();
  frames(10);
  EXPECT_TRUE(lowPanel->activeSelf());
  EXPECT_EQ(timeScale(), 0);
}

TEST_F(FuelWatchTest, AWatchedVideoRefillsAndItsCloseHidesThePanel) {
  startAds();
  GameManager* m = managerWithPanels();
  eng::SceneObject* van = vehicle("Van", 0.2f, 10);
  m->SetActiveVehicle(van);
  frames(1);
  ASSERT_EQ(timeScale(), 0);
  m->RefillByShowingAd();
  EXPECT_TRUE(adOnScreen());
  watchAd();
  EXPECT_FALSE(lowPanel->activeSelf());
  EXPECT_EQ(timeScale(), 1);
  // From 0.2 the tank passes 9 after about 8.8 seconds. The upper bound of 9.1 also shows that the
  // reward was paid as the same partial refill, not as a full tank.
  seconds(10);
  EXPECT_GT(tankOf(van).fuelTank, 9);
  EXPECT_LT(tankOf(van).fuelTank, 9.1f);
}

TEST_F(FuelWatchTest, AVideoClosedEarlyGivesNoFuel) {
  // With this setting the video ends without paying. Its close still hides the panel and starts
  // time again, but no refill may follow.
  startAds("leave=1");
  GameManager* m = managerWithPanels();
  eng::SceneObject* van = vehicle("Van", 0.2f, 10);
  m->SetActiveVehicle(van);
  frames(1);
  m->RefillByShowingAd();
  EXPECT_TRUE(adOnScreen());
  watchAd();
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(lowPanel->activeSelf());
  // Long enough for a wrongly started refill to add about three units, which the exact comparison
  // would catch.
  seconds(3);
  EXPECT_FLOAT_EQ(tankOf(van).fuelTank, 0.2f);
}

// ---- the route to a gas station ----

class NearestStationTest : public GameManagerTest {
 protected:
  // Stations differ only in x, so with the van at x = 0 the distance is the size of x, whatever
  // its sign.
  eng::SceneObject* station(const char* name, float x) {
    eng::SceneObject* s = e.createObject(name);
    s->transform().setPosition(eng::Vec3(x, 0, 0));
    stations->kitFuelStations.push_back(s);
    return s;
  }
};

TEST_F(NearestStationTest, TheRouteLeadsToTheNearestStationNotTheFarthest) {
  eng::SceneObject* low = panel("Low Fuel");
  GameManager* m = makeManager([&](GameManager& g) { g.fuel.lowFuelPanel = low; });
  m->SetActiveVehicle(vehicle("Van"));
  // The distances are 50, 200, 20 and 120. The nearest is neither first nor last in the list, so a
  // search that just kept an end of the list would fail.
  station("A", 50);
  station("B", 200);
  eng::SceneObject* near = station("C", -20);
  station("D", 120);
  // Panel and time scale are put by hand into the state the low-fuel watch leaves, so that the
  // call can be seen to undo both.
  low->setActive(true);
  e.time().setTimeScale(0);
  m->SetNearestFuelStationAsTarget();
  EXPECT_EQ(route->target.get(), near);
  EXPECT_TRUE(route->shown);
  EXPECT_EQ(route->refreshes, 1);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(low->activeSelf());
}

TEST_F(NearestStationTest, OfEquallyNearStationsTheFirstIsTaken) {
  GameManager* m = makeManager();
  m->SetActiveVehicle(vehicle("Van"));
  // Both stations are 30 away. The first one listed wins, so a later station replaces the best so
  // far only when it is strictly nearer.
  eng::SceneObject* first = station("East", 30);
  station("West", -30);
  m->SetNearestFuelStationAsTarget();
  EXPECT_EQ(route->target.get(), first);
}

TEST_F(NearestStationTest, WithNoStationsTheRouteIsLeftAlone) {
  GameManager* m = makeManager();
  eng::SceneObject* before = e.createObject("Quest Goal");
  route->target = before;
  m->SetActiveVehicle(vehicle("Van"));
  // The list is not empty but holds nothing usable: the null entry has to be skipped, and the old
  // target must survive.
  stations->kitFuelStations.push_back(nullptr);  // a station that was removed
  m->SetNearestFuelStationAsTarget();
  EXPECT_EQ(route->target.get(), before);
  EXPECT_EQ(route->refreshes, 0);
}

// ---- the refuelling panel and the fleet ----

TEST_F(GameManagerTest, HideRefuelingPanelFreesTheVehicleAndTurnsBackToTheQuestDestination) {
  auto* quests = e.createObject("Quests")->addComponent<FakeQuests>();
  quests->destination = e.createObject("Destination");
  eng::SceneObject* refuel = panel("Refuel");
  eng::SceneObject* button = panel("Refuel Button");
  GameManager* m = makeManager([&](GameManager& g) {
    g.fuel.refulingPanel = refuel;
    g.fuel.refuelingInitiatorBtn = button;
  });
  eng::SceneObject* van = vehicle("Van");
  m->SetActiveVehicle(van);
  m->RefuelingInitiator(true);
  m->ShowRefuelingPanel();
  EXPECT_TRUE(button->activeSelf());
  EXPECT_TRUE(refuel->activeSelf());
  // The van is frozen by hand, so that the check below can tell that hiding the panel released it.
  van->getComponent<eng::Rigidbody>()->setIsKinematic(true);
  m->HideRefuelingPanel();
  EXPECT_FALSE(refuel->activeSelf());
  EXPECT_FALSE(button->activeSelf());
  EXPECT_FALSE(van->getComponent<eng::Rigidbody>()->isKinematic());
  EXPECT_EQ(route->target.get(), quests->destination.get());
}

TEST_F(GameManagerTest, RefuelAllVehiclesFillsEveryTankOfTheFleetAndTheAdFormShowsTheToast) {
  eng::SceneObject* toast = panel("Refueled");
  GameManager* m = makeManager([&](GameManager& g) { g.fuel.carRefueledToast = toast; });
  eng::SceneObject* van = vehicle("Van", 3, 62);
  eng::SceneObject* bus = vehicle("Bus", 0, 90);
  // An inactive vehicle is still part of the fleet, and its tank must go from 0 to its own
  // capacity of 90.
  bus->setActive(false);  // parked out of sight
  // The fleet object stays inactive until its vehicle list is filled, so the controller does not
  // start with an empty list.
  eng::SceneObject* fleetObject = inactive("Fleet");
  auto* fleet = fleetObject->addComponent<PlayerVehiclesController>();
  fleet->playerVehicles = {van, bus};
  fleetObject->setActive(true);
  m->RefuelAllVehicles();
  EXPECT_FLOAT_EQ(tankOf(van).fuelTank, 62);
  EXPECT_FLOAT_EQ(tankOf(bus).fuelTank, 90);
  EXPECT_FALSE(toast->activeSelf());
  // Drained again so that the second form has something to fill. The form that takes a reward does
  // the same work and also shows the toast.
  tankOf(van).fuelTank = 1;
  m->RefuelAllVehicles(Reward{});
  EXPECT_FLOAT_EQ(tankOf(van).fuelTank, 62);
  EXPECT_TRUE(toast->activeSelf());
  // The toast lasts about four seconds: still up at 3.9, gone at 4.1.
  seconds(3.9);
  EXPECT_TRUE(toast->activeSelf());
  seconds(0.2);
  EXPECT_FALSE(toast->activeSelf());
}

}  // namespace
