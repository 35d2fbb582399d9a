// LevelManager: the start and the saved keys, the countdown from the remote value and its
// continue, one countdown at a time, the level index, cars and camera views, the panels' buttons,
// closing a level, what it hears on the hub, and the first-instance rule.
#include "levels/level_manager.h"

#include <gtest/gtest.h>

#include "base/game_events.h"
#include "levels_fixture.h"
#include "platform/core/log.h"
#include "platform/vehicles/driving_input.h"

namespace {

using levels_testing::LevelsTest;

// These tests drive the manager through a whole scene: saved keys and the remote time are set
// first, the scene is made, and ShowNewQuestButton starts the level. From there they step time,
// raise hub events or call the methods behind the panels' buttons. Results are read from the
// panels, the time scale, the saved keys and the logged events. The order matters, because the
// stored level and count are taken up when the manager starts, before any level is served.
class LevelManagerTest : public LevelsTest {};

TEST_F(LevelManagerTest, StartTakesTheChosenLevelAndCopiesTheCompletedCountToTheUnlocks) {
  SavedKeys::HighestParkinglevelUnlocked.set(2);
  SavedKeys::ParkingLevelNumber.set(5);
  // Starting from a frozen time scale proves that the manager's start sets it back to 1.
  e.time().setTimeScale(0);
  makeScene();
  EXPECT_EQ(lm->_level, 2);
  EXPECT_EQ(onDisk("AllUnlockLevels"), 5);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_EQ(currentLevel(), nullptr);  // the start button serves the first level
}

TEST_F(LevelManagerTest, TheCountdownRunsFromTheRemoteTimeThenTimeIsUpAndPlayFreezes) {
  remoteLevelTime(120);
  makeScene();
  lm->ShowNewQuestButton();
  EXPECT_EQ(currentLevel(), levels[0]);
  EXPECT_TRUE(shown(lm->LevelTimer));
  EXPECT_EQ(lm->countdownText->text, "120");
  seconds(1);
  EXPECT_EQ(lm->countdownText->text, "119");
  // 1 + 118 = 119 of the 120 seconds are gone here, so the label reads 1 and time is not yet up.
  seconds(118);
  EXPECT_EQ(lm->countdownText->text, "1");
  EXPECT_FALSE(shown(lm->TimesUpPanel));
  // The extra 0.02 is one frame of margin, so the last second has surely ended whatever the
  // rounding of the summed frame times.
  seconds(1.02);
  EXPECT_TRUE(shown(lm->TimesUpPanel));
  EXPECT_FALSE(shown(lm->LevelTimer));
  EXPECT_EQ(timeScale(), 0);
  EXPECT_FALSE(lm->countdownRunning());
}

TEST_F(LevelManagerTest, AContinueAfterTimeUpRestartsTheFullTimeWithOrWithoutAnAd) {
  remoteLevelTime(5);
  makeScene();
  lm->ShowNewQuestButton();
  seconds(5.02);
  ASSERT_EQ(timeScale(), 0);
  lm->ShowRewardedAdToResume();  // nothing to show: it continues all the same
  EXPECT_FALSE(adOnScreen());
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(shown(lm->TimesUpPanel));
  EXPECT_TRUE(shown(lm->LevelTimer));
  EXPECT_EQ(lm->countdownText->text, "5");
  // 4.5 + 0.52 = 5.02 seconds, so play freezes again only after the whole five seconds, which
  // shows that the continue gives the full time and not a remainder.
  seconds(4.5);
  EXPECT_EQ(timeScale(), 1);
  seconds(0.52);
  EXPECT_EQ(timeScale(), 0);
  // With ads started the same call puts one on screen, yet the time scale and the countdown are
  // restored at once, without waiting for the ad to end.
  startAds();
  lm->ShowRewardedAdToResume();
  EXPECT_TRUE(adOnScreen());
  EXPECT_EQ(timeScale(), 1);
  EXPECT_EQ(lm->countdownText->text, "5");
}

TEST_F(LevelManagerTest, FailingAfterTimeUpShowsTheFailedPanelAndTheRectangleBanner) {
  remoteLevelTime(2);
  makeScene();
  lm->ShowNewQuestButton();
  seconds(2.02);
  // Time is frozen after time up, so this call has to release it as well as show the panel.
  lm->LevelFailedPanelEnable();
  EXPECT_EQ(timeScale(), 1);
  EXPECT_TRUE(shown(lm->LevelFailedPanel));
}

TEST_F(LevelManagerTest, StartingALevelStopsTheCountdownStillRunning) {
  remoteLevelTime(5);
  makeScene();
  lm->ShowNewQuestButton();
  seconds(3);
  // The restart comes 3 seconds in. At 5.5 seconds the first countdown would be over, but the
  // second has run for 2.5 and its label reads 3. It ends at 2.5 + 2.52 = 5.02 seconds of its own.
  // Two countdowns at once would freeze play early.
  lm->InitiateSpecificQuest();  // as the next level does after one that ended on a cutscene
  seconds(2.5);
  EXPECT_EQ(timeScale(), 1);  // the first countdown would have run out here
  EXPECT_EQ(lm->countdownText->text, "3");
  seconds(2.52);
  EXPECT_EQ(timeScale(), 0);
  EXPECT_TRUE(shown(lm->TimesUpPanel));
}

struct IndexCase {
  const char* name;
  int saved;     // "HighestParkinglevelUnlocked"
  int expected;  // the level played, of three
  bool warned;
};

class LevelIndex : public LevelManagerTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(LevelIndex, TheStoredLevelIsMappedAndBroughtIntoTheList) {
  SavedKeys::HighestParkinglevelUnlocked.set(GetParam().saved);
  makeScene(3);
  lm->ShowNewQuestButton();
  EXPECT_EQ(lm->_level, GetParam().expected);
  EXPECT_EQ(currentLevel(), levels[GetParam().expected]);
  EXPECT_TRUE(shown(&levels[GetParam().expected]->object()));
  // The warning is checked in both directions, so a valid level that logs it fails the test just
  // as a silent fallback does. Its text holds the list size, which is why the scene is made with
  // three levels.
  EXPECT_EQ(eng::Log::contains("is not among the 3 levels; level 0 is played"), GetParam().warned);
}

// A value above ten has ten taken off before the range check: 12 becomes 2 and is played, while 15
// becomes 5, past a list of three, and falls back to level 0. Only the fallback warns.
INSTANTIATE_TEST_SUITE_P(LevelManager, LevelIndex,
                         ::testing::Values(IndexCase{"InTheList", 2, 2, false},
                                           IndexCase{"PastTheList", 3, 0, true},
                                           IndexCase{"AboveTenLessTen", 12, 2, false},
                                           IndexCase{"AboveTenStillPast", 15, 0, true},
                                           IndexCase{"Negative", -1, 0, true}),
                         core_testing::CaseName());

TEST_F(LevelManagerTest, ACarIsShownWithItsViewAndTheKitDrivesIt) {
  makeScene();
  lm->ShowNewQuestButton();
  eng::SceneObject* car = cars[0];
  EXPECT_TRUE(shown(car));
  EXPECT_TRUE(shown(cams[0].Car_VCam[0]));
  EXPECT_EQ(gm->ActivePlayer.get(), car);
  EXPECT_EQ(car->getComponent<eng::VehicleDriveStatus>()->vehicleStatus,
            eng::VehicleStatus::Player);
  EXPECT_TRUE(e.system<eng::DrivingInput>().driving);
  EXPECT_TRUE(shown(ui->panels.vehicleControl));
  EXPECT_FALSE(shown(ui->panels.playerControl));
  // The camera button steps the views round: 0, 1, 2, 0.
  for (int expected : {1, 2, 0}) {
    lm->EnableCarCam(1);
    EXPECT_EQ(lm->VcamIndex, expected);
    // All three views are checked at each step, so a view left on behind the new one is caught.
    for (int v = 0; v < 3; ++v) EXPECT_EQ(shown(cams[0].Car_VCam[v]), v == expected);
  }
}

TEST_F(LevelManagerTest, ChoosingAnotherCarLeavesTheFirstUndrivenAndItsViewsHidden) {
  makeGameManager();
  eng::SceneObject* first = makeCar("Car");
  eng::SceneObject* second = makeCar("Van");
  // The two destinations name cars 0 and 1, so meeting the first goal is what makes the manager
  // change cars.
  makeLevel("Level 0", {destination(0), destination(1)});
  makeLevelManager();
  frames(1);
  lm->ShowNewQuestButton();
  // Moving to view 1 before the change tells a carried-over view index from one reset to 0.
  lm->EnableCarCam(1);
  e.events().raise(PartGoalMet{});
  EXPECT_EQ(lm->CurrentCar, 1);
  EXPECT_TRUE(shown(first));  // left where it stood
  EXPECT_EQ(first->getComponent<eng::VehicleDriveStatus>()->vehicleStatus,
            eng::VehicleStatus::EmptyOff);
  EXPECT_EQ(second->getComponent<eng::VehicleDriveStatus>()->vehicleStatus,
            eng::VehicleStatus::Player);
  for (int v = 0; v < 3; ++v) {
    EXPECT_FALSE(shown(cams[0].Car_VCam[v]));
    EXPECT_EQ(shown(cams[1].Car_VCam[v]), v == 1);  // the view index carries over
  }
}

struct ViewCase {
  const char* name;
  int level, view;
};

class StartView : public LevelManagerTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(StartView, LevelsThreeAndFourStartOnTheSecondViewTheOthersOnTheCurrentOne) {
  SavedKeys::HighestParkinglevelUnlocked.set(GetParam().level);
  // Five levels keep a stored 4 inside the list. In a shorter one it would fall back to level 0
  // and its starting view would not be tested.
  makeScene(5);
  lm->ShowNewQuestButton();
  EXPECT_EQ(lm->VcamIndex, GetParam().view);
  for (int v = 0; v < 3; ++v) EXPECT_EQ(shown(cams[0].Car_VCam[v]), v == GetParam().view);
}

INSTANTIATE_TEST_SUITE_P(LevelManager, StartView,
                         ::testing::Values(ViewCase{"Level2", 2, 0}, ViewCase{"Level3", 3, 1},
                                           ViewCase{"Level4", 4, 1}),
                         core_testing::CaseName());

TEST_F(LevelManagerTest, TheObstaclePanelsButtonsContinueOrFail) {
  makeScene();
  lm->ShowNewQuestButton();
  // The stopped state is built afresh for each button, because the first one clears the counter,
  // the stars, the panel and the frozen time.
  auto stopped = [&] {
    lm->ObstaclesCollisionCOunter = 3;
    for (const eng::ObjectRef& star : lm->FillStars) star->setActive(true);
    lm->ObstaclesCollisionPanel->setActive(true);
    e.time().setTimeScale(0);
  };
  stopped();
  lm->ShowRewardedAdAtObstaclesOnYes();
  EXPECT_EQ(timeScale(), 1);
  EXPECT_EQ(lm->ObstaclesCollisionCOunter, 0);
  EXPECT_FALSE(shown(lm->ObstaclesCollisionPanel));
  for (const eng::ObjectRef& star : lm->FillStars) EXPECT_FALSE(shown(star));
  stopped();
  lm->OnClickNo_LevelFailedPanel();
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(shown(lm->ObstaclesCollisionPanel));
  EXPECT_TRUE(shown(lm->LevelFailedPanel));
}

TEST_F(LevelManagerTest, TheDestinationBarShowsFillsAndEmpties) {
  makeScene();
  lm->EnableParkingFillBar();
  lm->UpdateParkingFillAmount(0.4f);
  EXPECT_TRUE(shown(lm->ParkingLevelFillBarPanel));
  EXPECT_FLOAT_EQ(lm->FillBar->fillAmount(), 0.4f);
  // Hiding the bar also empties it, so the next destination does not open with the last one's
  // fill.
  lm->DisableParkingFillBar();
  EXPECT_FALSE(shown(lm->ParkingLevelFillBarPanel));
  EXPECT_FLOAT_EQ(lm->FillBar->fillAmount(), 0);
}

TEST_F(LevelManagerTest, ClosingALevelCountsItMovesTheUnlocksAndStartsTheNextAtOnce) {
  makeScene(3);
  lm->ShowNewQuestButton();
  EXPECT_TRUE(logged("P_M_L_0_ST"));
  // One call does the whole close: it raises the completed count, copies that count to both unlock
  // keys, logs the completion and serves the next level. No frame is stepped before the checks, so
  // all of it must happen within the call.
  lm->NextLevel();
  EXPECT_EQ(onDisk("ParkingLevelNumber"), 1);
  EXPECT_EQ(onDisk("HighestParkinglevelUnlocked"), 1);
  EXPECT_EQ(onDisk("AllUnlockLevels"), 1);
  EXPECT_TRUE(logged("P_M_L_0_CM"));  // the saved value before the unlock, as it is
  EXPECT_EQ(lm->_level, 1);
  EXPECT_EQ(currentLevel(), levels[1]);
  EXPECT_TRUE(lm->isQuestBeingServed);
  EXPECT_TRUE(logged("P_M_L_1_ST"));
  EXPECT_FALSE(gm->questJustCompleted);  // set by the close, cleared by the next start
}

TEST_F(LevelManagerTest, AReplayedLevelStillCountsAndTheLastLevelWrapsToTheFirst) {
  SavedKeys::HighestParkinglevelUnlocked.set(2);
  SavedKeys::ParkingLevelNumber.set(6);
  makeScene(3);
  lm->ShowNewQuestButton();
  lm->NextLevel();
  EXPECT_EQ(onDisk("ParkingLevelNumber"), 7);
  // The unlock follows the completed count, not the level just played: 6 + 1 = 7 is stored
  // although level 2 was closed. The level played next is 0, as nothing follows index 2 in a list
  // of three.
  EXPECT_EQ(onDisk("HighestParkinglevelUnlocked"), 7);
  EXPECT_EQ(onDisk("AllUnlockLevels"), 7);
  EXPECT_EQ(lm->_level, 0);
  EXPECT_EQ(currentLevel(), levels[0]);
}

// One row for each button that closes a level. The press is a plain function pointer, which the
// captureless lambdas in the table convert to.
struct PanelButton {
  const char* name;
  void (*press)(LevelManager&);
  bool rewardedPanel;  // the button is on RewardedPanel rather than LevelCompleteRewardedPanel
  bool clearsTheLevel;
};

class CompletePanel : public LevelManagerTest, public ::testing::WithParamInterface<PanelButton> {};

TEST_P(CompletePanel, EveryButtonHidesItsPanelAndClosesTheLevel) {
  makeScene(3);
  lm->ShowNewQuestButton();
  // A view other than 0 and a lit star are put in place first, so that a button that clears the
  // level can be told from one that leaves both alone.
  lm->EnableCarCam(1);
  lm->FillStars[0]->setActive(true);
  eng::SceneObject* panelShown =
      GetParam().rewardedPanel ? lm->RewardedPanel.get() : lm->LevelCompleteRewardedPanel.get();
  panelShown->setActive(true);
  GetParam().press(*lm);
  EXPECT_FALSE(shown(panelShown));
  EXPECT_EQ(onDisk("ParkingLevelNumber"), 1);
  EXPECT_EQ(currentLevel(), levels[1]);
  if (GetParam().clearsTheLevel) {
    EXPECT_EQ(lm->VcamIndex, 0);
    EXPECT_FALSE(shown(lm->FillStars[0]));
  } else {
    EXPECT_EQ(lm->VcamIndex, 1);
    EXPECT_TRUE(shown(lm->FillStars[0]));
  }
}

INSTANTIATE_TEST_SUITE_P(
    LevelManager, CompletePanel,
    ::testing::Values(
        PanelButton{"NextWithRewarded", [](LevelManager& m) { m.LevelCompleteNextWithRewarded(); },
                    false, true},
        PanelButton{"Next", [](LevelManager& m) { m.NextLevel(); }, false, false},
        PanelButton{"No", [](LevelManager& m) { m.LevelCompletePanelNo(); }, false, false},
        PanelButton{"RewardedConfirmation", [](LevelManager& m) { m.RewaredConfirmationPanel(); },
                    true, false}),
    core_testing::CaseName());

TEST_F(LevelManagerTest, ItHearsThePromptsEndInTheParkingModeAndTheRestart) {
  makeScene();
  lm->RewardedPanel->setActive(true);
  // The event's flag decides: false leaves both panels as they are, true swaps the rewarded panel
  // for the level-complete one.
  e.events().raise(RewardPromptDismissed{false});  // another mode's prompt
  EXPECT_TRUE(shown(lm->RewardedPanel));
  EXPECT_FALSE(shown(lm->LevelCompleteRewardedPanel));
  e.events().raise(RewardPromptDismissed{true});
  EXPECT_FALSE(shown(lm->RewardedPanel));
  EXPECT_TRUE(shown(lm->LevelCompleteRewardedPanel));
  gm->RestartStartLevel();
  EXPECT_FALSE(shown(lm->LevelCompleteRewardedPanel));
}

TEST_F(LevelManagerTest, TheFirstManagerStaysALaterOneRemovesItself) {
  makeScene();
  LevelManager* first = lm;
  eng::SceneObject* o = e.createObject("Second");
  o->addComponent<LevelManager>();
  // The second manager needs a frame to start and remove itself. The whole object must be gone,
  // not just the component, and instance must still point to the first.
  frames(1);
  EXPECT_EQ(LevelManager::instance.get(), first);
  EXPECT_EQ(e.findPath("/Second"), nullptr);
}

}  // namespace
