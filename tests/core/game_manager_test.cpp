// GameManager: the scene start, the active vehicle and the kit's enter and exit, the level
// counters and what reaches the saved keys, level complete and failed.
#include "core/game_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "base/event_manager.h"
#include "game_manager_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "platform/vehicles/car_components.h"
#include "platform/vehicles/driving_input.h"
#include "platform/vehicles/mobile_controls.h"
#include "platform/vehicles/vehicle_events.h"
#include "services/orvalle_data_manager.h"

namespace {

using core_testing::FakeLevelSetup;
using core_testing::FakeQuests;
using core_testing::GameManagerTest;

// Shorthand for the manager's three mode flags, so that a test table can name a mode in one value.
enum class Mode { Gangster, Camper, Parking };

// Writes all three flags, not just the chosen one, so that two can't be set together. The
// manager's type allows at most one.
void setMode(GameManager& m, Mode mode) {
  m.isGangsterMode = mode == Mode::Gangster;
  m.isCamperMode = mode == Mode::Camper;
  m.isParkingMode = mode == Mode::Parking;
}

// ---- scene start ----

TEST_F(GameManagerTest, SceneStartReadsTheLevelsAndTakesAGangsterLevelOfElevenDownByTenInMemory) {
  // 12 is above ten, so the level in memory becomes 12 - 10 = 2. The other two counters are taken
  // as they are, and the stored key keeps its 12.
  store.setInt("GangsterLevelNum", 12);
  store.setInt("CamperLevelNum", 4);
  store.setInt("ParkingLevelNum", 7);
  GameManager* m = makeManager([](GameManager& g) { g.isGangsterMode = true; });
  EXPECT_EQ(m->currentGangsterLevel, 2);
  EXPECT_EQ(m->currentCamperLevel, 4);
  EXPECT_EQ(m->currentParkingLevel, 7);
  EXPECT_EQ(onDisk("GangsterLevelNum"), 12);  // the saved value keeps counting
  EXPECT_EQ(GameManager::Instance.get(), m);
  EXPECT_EQ(m->ActivePlayer.get(), character());
  EXPECT_EQ(m->fuel.fuelStations.get(), stations);
}

// The mode and the two things that depend on it: whether the driving flag is cleared, and whether
// the quest timer is started.
struct StartCase {
  const char* name;
  Mode mode;
  bool drivingCleared;
  bool timerStarted;
};

class SceneStartByModeTest : public GameManagerTest,
                             public ::testing::WithParamInterface<StartCase> {};

TEST_P(SceneStartByModeTest, QuestModesStartOnFootWithTheRemoteQuestTimer) {
  const StartCase& c = GetParam();
  // The remote settings are filled while their object is inactive and woken before the manager is
  // made, so the value 12 is there when the scene start asks for it.
  eng::SceneObject* remote = inactive("Remote");
  remote->addComponent<OrvalleDataManager>()->_ServerGameData.questServeTimer = 12;
  remote->setActive(true);
  auto* quests = e.createObject("Quests")->addComponent<FakeQuests>();
  // Set beforehand so that clearing it is visible. Parking mode must leave it as it is.
  e.system<eng::DrivingInput>().driving = true;
  makeManager([&](GameManager& g) { setMode(g, c.mode); });
  EXPECT_EQ(e.system<eng::DrivingInput>().driving, !c.drivingCleared);
  // Comparing the whole list also catches a timer started twice, or one started in parking mode.
  EXPECT_EQ(quests->timers, c.timerStarted ? std::vector<int>{12} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Modes, SceneStartByModeTest,
                         ::testing::Values(StartCase{"gangster", Mode::Gangster, true, true},
                                           StartCase{"camper", Mode::Camper, true, true},
                                           StartCase{"parking", Mode::Parking, false, false}),
                         core_testing::CaseName());

// The manager is still created with two flags set. It is the rule on its type that reports the
// fault, by returning the broken rule and filling in the text.
TEST_F(GameManagerTest, TwoModeFlagsAreRefusedByTheTypesRule) {
  GameManager* m = makeManager([](GameManager& g) {
    g.isCamperMode = true;
    g.isParkingMode = true;
  });
  std::string fault;
  EXPECT_NE(m->type().brokenRule(*m, fault), nullptr);
  EXPECT_NE(fault.find("at most one"), std::string::npos);
}

// ---- the active vehicle ----

TEST_F(GameManagerTest,
       SetActiveVehicleTakesTheVehiclesControllerAndTankAndNoneGivesBackTheCharacter) {
  GameManager* m = makeManager();
  eng::SceneObject* van = vehicle("Van");
  // One call has to set three things together: the controller, the tank that the fuel code reads
  // and the active player.
  m->SetActiveVehicle(van);
  EXPECT_EQ(m->currentCarController.get(), van->getComponent<eng::VehicleController>());
  EXPECT_EQ(m->currentFuelSystem(), &tankOf(van));
  EXPECT_EQ(m->ActivePlayer.get(), van);
  // Null is a valid argument and means that the player has left the vehicle, so controller and
  // tank must go as well.
  m->SetActiveVehicle(nullptr);
  EXPECT_EQ(m->currentCarController.get(), nullptr);
  EXPECT_EQ(m->currentFuelSystem(), nullptr);
  // The player is on foot again: the character, not nothing.
  EXPECT_EQ(m->ActivePlayer.get(), character());
}

TEST_F(GameManagerTest, TheKitsEnterAndExitReachTheManagerAndTheQuest) {
  auto* quests = e.createObject("Quests")->addComponent<FakeQuests>();
  GameManager* m = makeManager();
  eng::SceneObject* van = vehicle("Van");
  // The fittings travel in the event, and the quest must get this same pointer, not one it would
  // look up for itself.
  auto* fittings = van->addComponent<eng::CarComponents>();
  e.events().raise(eng::VehicleEntered{van, character(), fittings});
  EXPECT_EQ(m->ActivePlayer.get(), van);
  EXPECT_EQ(m->currentFuelSystem(), &tankOf(van));
  EXPECT_EQ(quests->entered, std::vector<eng::CarComponents*>{fittings});
  // After the exit there must be no tank left, or the fuel watch would go on looking at a vehicle
  // nobody drives.
  e.events().raise(eng::VehicleExited{van, character(), fittings});
  EXPECT_EQ(m->ActivePlayer.get(), character());
  EXPECT_EQ(m->currentFuelSystem(), nullptr);
}

TEST_F(GameManagerTest, TheCoinsEventIsMirroredOnlyWhileTheManagerIsEnabled) {
  GameManager* m = makeManager();
  EventManager::UpdateCoins.invoke(740);
  EXPECT_EQ(m->GetCoins(), 740);
  // A disabled manager must not react to the event: the 10 raised next is ignored and the 740
  // stays.
  m->setEnabled(false);
  EventManager::UpdateCoins.invoke(10);
  EXPECT_EQ(m->coinstemp, 740);
}

// ---- level counters ----

struct UnlockCase {
  const char* name;
  Mode mode;
  const char* key;
};

class UnlockNextLevelTest : public GameManagerTest,
                            public ::testing::WithParamInterface<UnlockCase> {};

// The key runs one behind the counter. From a saved 4, UnlockNextLevel writes 4 again and then
// counts memory up to 5, and levelCompleteRestart is what writes the 5.
TEST_P(UnlockNextLevelTest, SavesTheLevelJustFinishedAndTheRestartSavesTheNextOne) {
  const UnlockCase& c = GetParam();
  store.setInt(c.key, 4);
  GameManager* m = makeManager([&](GameManager& g) { setMode(g, c.mode); });
  m->UnlockNextLevel();
  EXPECT_EQ(onDisk(c.key), 4);
  EXPECT_EQ(m->highestUnlocked, 4);
  // The manager keeps a separate counter for each mode, so the one to check follows the mode under
  // test.
  const int inMemory = c.mode == Mode::Camper    ? m->currentCamperLevel
                       : c.mode == Mode::Parking ? m->currentParkingLevel
                                                 : m->currentGangsterLevel;
  EXPECT_EQ(inMemory, 5);
  m->levelCompleteRestart();
  EXPECT_EQ(onDisk(c.key), 5);
}

INSTANTIATE_TEST_SUITE_P(Modes, UnlockNextLevelTest,
                         ::testing::Values(UnlockCase{"camper", Mode::Camper, "CamperLevelNum"},
                                           UnlockCase{"parking", Mode::Parking, "ParkingLevelNum"},
                                           UnlockCase{"gangster", Mode::Gangster,
                                                      "GangsterLevelNum"}),
                         core_testing::CaseName());

// No mode flag is set, so there is no counter to move, and the camper key must not even be
// created.
TEST_F(GameManagerTest, UnlockNextLevelWithNoModeChangesNoLevel) {
  GameManager* m = makeManager();
  m->UnlockNextLevel();
  EXPECT_EQ(m->currentCamperLevel, 0);
  EXPECT_FALSE(store.hasKey("CamperLevelNum"));
}

// ParkingLevelNumber, which is read here, is a different key from the ParkingLevelNum that holds
// the current level. Mixing them up would unlock the wrong number of levels.
TEST_F(GameManagerTest, UnlockNextLevel1CopiesTheCompletedParkingLevelsIntoBothUnlockKeys) {
  store.setInt("ParkingLevelNumber", 6);
  GameManager* m = makeManager([](GameManager& g) { g.isParkingMode = true; });
  m->UnlockNextLevel1();
  EXPECT_EQ(onDisk("HighestParkinglevelUnlocked"), 6);
  EXPECT_EQ(onDisk("AllUnlockLevels"), 6);
}

// ---- level complete and failed ----

TEST_F(GameManagerTest, LevelCompleteFreezesTheVehiclePaysTheRewardAndCountsTheCamperLevel) {
  store.setInt("CamperLevelNum", 2);
  store.setInt("Coins", 100);
  auto* level = e.createObject("Level")->addComponent<FakeLevelSetup>();
  // The reward comes from the level holder in the scene, not from the manager: 100 saved coins and
  // 250 paid make 350.
  level->reward = 250;
  eng::SceneObject* complete = panel("Complete");
  eng::Text* cash = e.createObject("Cash")->addComponent<eng::Text>();
  GameManager* m = makeManager([&](GameManager& g) {
    g.isCamperMode = true;
    g.LevelCompletePanel = complete;
    g.TotalCashText = cash;
  });
  // An active vehicle is needed here, because completing the level freezes the body of the one
  // being driven.
  eng::SceneObject* van = vehicle("Van");
  m->SetActiveVehicle(van);
  m->LevelComplete();
  EXPECT_TRUE(complete->activeSelf());
  EXPECT_TRUE(van->getComponent<eng::Rigidbody>()->isKinematic());
  // The panel and the freeze come at once, but the event is logged a frame later. With a saved
  // level of 2 it names level 3, and 3 is also what gets stored.
  EXPECT_FALSE(logged("CVS_LvlNo_3_LC"));  // after one frame
  frames(1);
  EXPECT_TRUE(logged("CVS_LvlNo_3_LC"));
  EXPECT_EQ(onDisk("CamperLevelNum"), 3);
  EXPECT_EQ(onDisk("Coins"), 350);
  EXPECT_EQ(cash->text, "350");
  // The counter in memory follows the saved coins, so the text, the key and this field all read
  // 350.
  EXPECT_EQ(m->coinstemp, 350) << "the coin displays hear of the reward";
}

// The level's own end and the rate dialog handing the flow back after it both reach the
// level-complete sequence; one completion saves the level once and pays once, whichever is first.
TEST_F(GameManagerTest, OneCompletionSavesAndPaysOnceWhicheverWayItComes) {
  // A name and the calls to make in that order. Member pointers let one loop play the level's end
  // and the dialog's close in either order.
  struct Case {
    const char* name;
    std::vector<void (GameManager::*)()> calls;
  } cases[] = {
      {"level end, then the rate dialog closed",
       {&GameManager::LevelComplete, &GameManager::rateusClose}},
      {"the rate dialog closed, then the level end",
       {&GameManager::rateusClose, &GameManager::LevelComplete}},
      {"the level end twice", {&GameManager::LevelComplete, &GameManager::LevelComplete}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.setInt("CamperLevelNum", 4);
    store.setInt("Coins", 100);
    auto* level = e.createObject("Level")->addComponent<FakeLevelSetup>();
    level->reward = 250;
    GameManager* m = makeManager([](GameManager& g) { g.isCamperMode = true; });
    // Two frames after each call let the first sequence finish before the second call comes. The
    // second must be turned away even then, not just while the first is running.
    for (auto call : c.calls) {
      (m->*call)();
      frames(2);
    }
    // Whichever call came first, the totals are those of one completion: level 4 + 1 = 5, coins
    // 100 + 250 = 350 and one event.
    EXPECT_EQ(onDisk("CamperLevelNum"), 5);
    EXPECT_EQ(onDisk("Coins"), 350);
    EXPECT_EQ(eng::AnalyticsLog::instance().count("CVS_LvlNo_5_LC"), 1u);
    // The next quest's completion is a completion of its own (UnlockNextLevel saves the level
    // it leaves, 4, and the completion counts on from the saved value).
    m->UnlockNextLevel();
    // UnlockNextLevel lets a completion count again. The event takes the level in memory, 5 + 1 =
    // 6, while the save goes on from the stored 4 and gives 5, so the two numbers differ here.
    // Coins go from 350 to 600.
    m->LevelComplete();
    frames(2);
    EXPECT_EQ(eng::AnalyticsLog::instance().count("CVS_LvlNo_6_LC"), 1u);
    EXPECT_EQ(onDisk("CamperLevelNum"), 5);
    EXPECT_EQ(onDisk("Coins"), 600);
    // The manager and level are removed and the event log emptied, because the next case expects
    // the same event names with a count of exactly one.
    e.destroy(&m->object());
    e.destroy(&level->object());
    frames(1);
    eng::AnalyticsLog::instance().clear();
  }
}

// With no level in the scene there is no reward to read, so the coins must stay at 100. Gangster
// mode also must not create the camper key.
TEST_F(GameManagerTest, LevelCompleteWithoutALevelHolderPaysNothing) {
  store.setInt("Coins", 100);
  GameManager* m = makeManager([](GameManager& g) { g.isGangsterMode = true; });
  m->LevelComplete();
  frames(2);
  EXPECT_EQ(onDisk("Coins"), 100);
  EXPECT_FALSE(store.hasKey("CamperLevelNum"));
}

// The failed event is logged in the call itself, with no frame between, unlike the one for
// completion. The saved 6 is named as level 7.
TEST_F(GameManagerTest, LevelFailedShowsThePanelFreezesTheVehicleAndLogsInCamperMode) {
  store.setInt("CamperLevelNum", 6);
  eng::SceneObject* failed = panel("Failed");
  GameManager* m = makeManager([&](GameManager& g) {
    g.isCamperMode = true;
    g.LevelFailedPanal = failed;
  });
  eng::SceneObject* van = vehicle("Van");
  m->SetActiveVehicle(van);
  m->LevelFailed();
  EXPECT_TRUE(failed->activeSelf());
  EXPECT_TRUE(m->isLevelFail);
  EXPECT_TRUE(van->getComponent<eng::Rigidbody>()->isKinematic());
  EXPECT_TRUE(logged("CVS_LvlNo_7_LF"));
}

// ---- the cutscene-started level ----

struct CutsceneCase {
  // The event name includes the mode's own prefix and its level counted from 1.
  const char* name;
  Mode mode;
  const char* event;
};

class StartLevelAfterCsTest : public GameManagerTest,
                              public ::testing::WithParamInterface<CutsceneCase> {};

// The method gets the video player that has just shown the cutscene, hides its object and then
// sets the level going: vehicle, route, event and coins.
TEST_P(StartLevelAfterCsTest, PlacesTheLevelsVehicleAndPointsTheRouteAtItsGoal) {
  const CutsceneCase& c = GetParam();
  // Each mode has a different saved level, so an event with the wrong counter would show. The
  // expected numbers are 1 + 1 = 2 for gangster, 2 + 1 = 3 for camper and 3 + 1 = 4 for parking.
  store.setInt("GangsterLevelNum", 1);
  store.setInt("CamperLevelNum", 2);
  store.setInt("ParkingLevelNum", 3);
  store.setInt("Coins", 90);
  auto* level = e.createObject("Level")->addComponent<FakeLevelSetup>();
  eng::SceneObject* bus = vehicle("Bus");
  // The level's vehicle starts hidden and away from its spawn, so that both waking it and moving
  // it can be checked.
  bus->setActive(false);
  level->vehicle = bus;
  level->spawn = e.createObject("Spawn");
  level->spawn->transform().setPosition(eng::Vec3(5, 0, 9));
  // The goal is the last waypoint. Two are given so that a route to the first would fail.
  level->waypoints = {e.createObject("W0"), e.createObject("Goal")};
  eng::SceneObject* video = e.createObject("Video");
  auto* player = video->addComponent<eng::VideoPlayer>();
  eng::SceneObject* levelRoot = panel("Level Root");
  GameManager* m = makeManager([&](GameManager& g) {
    setMode(g, c.mode);
    g.currentLevel = levelRoot;
  });
  m->StartLevelAfterCS(player);
  EXPECT_FALSE(video->activeSelf());
  EXPECT_TRUE(levelRoot->activeSelf());
  EXPECT_TRUE(bus->activeSelf());
  EXPECT_EQ(bus->transform().position(), eng::Vec3(5, 0, 9));
  EXPECT_EQ(m->currentCarController.get(), bus->getComponent<eng::VehicleController>());
  EXPECT_EQ(route->target.get(), level->waypoints.back().get());
  EXPECT_TRUE(route->shown);
  EXPECT_TRUE(logged(c.event));
  // The coins shown in the level are read from the saved 90, though no coin event was raised in
  // this test.
  EXPECT_EQ(m->coinstemp, 90);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, StartLevelAfterCsTest,
    ::testing::Values(CutsceneCase{"camper", Mode::Camper, "CVS_LvlNo_3_lvl_S"},
                      CutsceneCase{"gangster", Mode::Gangster, "GANG_LvlNo_2_lvl_S"},
                      CutsceneCase{"parking", Mode::Parking, "PARK_LvlNo_4_lvl_S"}),
    core_testing::CaseName());

// ---- levels no build saves ----

struct EdgeLevelCase {
  // The mode, the key its level is saved under and the prefix of its event, so that the same edge
  // checks run on all three counters.
  const char* name;
  Mode mode;
  const char* key;
  const char* prefix;  // of the cutscene-started level's event
};

class EdgeLevelTest : public GameManagerTest,
                      public ::testing::WithParamInterface<EdgeLevelCase> {};

// A negative saved level is level 0, with a warning; at the largest level the counter stays where
// it is and the events name level + 1 without overflowing.
TEST_P(EdgeLevelTest, NegativeLevelsAreZeroAndTheLargestNeitherOverflowsNorWraps) {
  const EdgeLevelCase& c = GetParam();
  // Below the lowest valid level. The start takes it as 0 and logs a warning that names the key
  // and the value.
  store.setInt(c.key, -1);
  GameManager* m = makeManager([&](GameManager& g) { setMode(g, c.mode); });
  // A reference, not a copy: the assignment of INT_MAX further down has to change the manager's
  // own counter.
  int& level = c.mode == Mode::Camper    ? m->currentCamperLevel
               : c.mode == Mode::Parking ? m->currentParkingLevel
                                         : m->currentGangsterLevel;
  EXPECT_EQ(level, 0);
  EXPECT_TRUE(
      eng::Log::contains(std::string("saved ") + c.key + " -1 is below 0", eng::LogLevel::Warning));

  level = INT_MAX;
  // The event names INT_MAX + 1 = 2147483648, which an int cannot hold, so the sum must be made in
  // a wider type.
  m->StartLevelAfterCS(e.createObject("Video")->addComponent<eng::VideoPlayer>());
  EXPECT_TRUE(logged(std::string(c.prefix) + "_LvlNo_2147483648_lvl_S"));
  // The level is saved as it stands and the step up is left out. Counting on would overflow, and a
  // wrapped value would come back as a negative level.
  m->UnlockNextLevel();
  EXPECT_EQ(onDisk(c.key), INT_MAX);
  EXPECT_EQ(level, INT_MAX);
  // The failed and complete events checked below carry the camper prefix, so the other two modes
  // end here.
  if (c.mode != Mode::Camper) return;
  m->LevelFailed();
  EXPECT_TRUE(logged("CVS_LvlNo_2147483648_LF"));
  m->LevelComplete();  // the camper step saves the saved level + 1
  frames(1);
  EXPECT_TRUE(logged("CVS_LvlNo_2147483648_LC"));
  // The camper step would store INT_MAX + 1 and has to stay at INT_MAX instead.
  EXPECT_EQ(onDisk(c.key), INT_MAX);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, EdgeLevelTest,
    ::testing::Values(EdgeLevelCase{"camper", Mode::Camper, "CamperLevelNum", "CVS"},
                      EdgeLevelCase{"gangster", Mode::Gangster, "GangsterLevelNum", "GANG"},
                      EdgeLevelCase{"parking", Mode::Parking, "ParkingLevelNum", "PARK"}),
    core_testing::CaseName());

// ---- small operations ----

TEST_F(GameManagerTest, SelectDrivingTypeSetsTheMobileKitsSteeringAndIgnoresOtherValues) {
  using Type = eng::MobileControllerType;
  GameManager* m = makeManager();
  auto& controls = e.system<eng::MobileControls>();
  // The order of the pairs matters. 7 comes straight after 2, so TouchScreen there means that the
  // setting was left as it was.
  const std::pair<int, Type> cases[] = {
      {0, Type::Gyro}, {1, Type::SteeringWheel}, {2, Type::TouchScreen}, {7, Type::TouchScreen}};
  for (const auto& [value, expected] : cases) {
    m->selectDrivingType(value);
    EXPECT_EQ(controls.controllerType, expected) << value;
  }
  // Back to Gyro first, so that an ignored -1 can be told from one that sets TouchScreen.
  m->selectDrivingType(0);
  m->selectDrivingType(-1);
  EXPECT_EQ(controls.controllerType, Type::Gyro);
}

TEST_F(GameManagerTest, TheParkingBarShowsFillsAndHidesEmpty) {
  eng::SceneObject* bar = panel("Bar");
  // The fill image is a child of the bar, so showing or hiding the bar takes it along.
  auto* fill = e.createObject("Fill", bar)->addComponent<eng::Image>();
  GameManager* m = makeManager([&](GameManager& g) {
    g.parkingBarObject = bar;
    g.parkingFillBar = fill;
  });
  m->EnableParkingTimer();
  m->UpdateParkingFillAmount(0.6f);
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.6f);
  // Hiding also sets the fill back to 0, so the bar does not show the old 0.6 when it is next
  // brought up.
  m->DisableParkingTimer();
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
}

TEST_F(GameManagerTest, LookAtTargetAsksTheRouteLineToTurnTheVehicleDriven) {
  GameManager* m = makeManager();
  // Called with no active vehicle, which must be harmless and must not pass a null on to the
  // route.
  m->LookAtTarget();
  EXPECT_TRUE(route->faced.empty()) << "on foot there is nothing to turn";
  eng::SceneObject* van = vehicle("Van");
  m->SetActiveVehicle(van);
  m->LookAtTarget();
  // The list holds the van once, so the earlier call on foot left no entry behind.
  EXPECT_EQ(route->faced, std::vector<eng::SceneObject*>{van});
}

}  // namespace
