// Level: its parts one after the other as their goals are met, the part events, the level's end
// (the countdown stopped, the toast, the 500 coins once, the level-complete panel) and a goal met
// after the end.
#include "levels/level.h"

#include <gtest/gtest.h>

#include "base/event_manager.h"
#include "base/game_events.h"
#include "levels_fixture.h"

namespace {

using levels_testing::LevelsTest;

class LevelTest : public LevelsTest {
 protected:
  void SetUp() override {
    remoteLevelTime(30);
    makeGameManager();
    makeCar("Car");
    level = makeLevel("Level 0", {destination(), destination(), destination()});
    shownInLevel = inactive("Signs");
    level->enableInQuest = {shownInLevel};
    makeLevelManager();
    frames(1);
  }
  void goalMet() { e.events().raise(PartGoalMet{}); }
  bool partShown(int i) const { return shown(level->questParts[i]); }

  Level* level = nullptr;
  eng::SceneObject* shownInLevel = nullptr;
};

TEST_F(LevelTest, StartingShowsPartZeroAndTheLevelsObjects) {
  gm->questJustCompleted = true;
  lm->ShowNewQuestButton();
  EXPECT_EQ(level->currentQuestPartIndex, 0);
  EXPECT_EQ(level->currentQuestPart.get(), level->partAt(0));
  EXPECT_TRUE(partShown(0));
  EXPECT_FALSE(partShown(1));
  EXPECT_TRUE(shown(shownInLevel));
  EXPECT_FALSE(gm->questJustCompleted);
  EXPECT_TRUE(eng::Log::contains("Level Started"));
}

TEST_F(LevelTest, EachGoalMetShowsTheNextPartAndLogsThePartDone) {
  gm->currentParkingLevel = 4;
  lm->ShowNewQuestButton();
  goalMet();
  EXPECT_FALSE(partShown(0));
  EXPECT_TRUE(partShown(1));
  EXPECT_EQ(level->currentQuestPart.get(), level->partAt(1));
  EXPECT_TRUE(logged("M_PARK_L_5_P_0_C"));
  goalMet();
  EXPECT_TRUE(partShown(2));
  EXPECT_TRUE(logged("M_PARK_L_5_P_1_C"));
  EXPECT_TRUE(eng::Log::contains("Level Next Part Started"));
}

TEST_F(LevelTest, TheLastPartPaysFiveHundredOnceStopsTheClockAndBringsTheCompletePanel) {
  SavedKeys::Coins.set(40);
  int heard = -1;
  eng::Subscription coins = EventManager::UpdateCoins.subscribe([&](int c) { heard = c; });
  lm->ShowNewQuestButton();
  for (int i = 0; i < 3; ++i) goalMet();
  EXPECT_TRUE(level->done());
  EXPECT_TRUE(logged("M_PARK_L_1_P_2_C"));
  EXPECT_EQ(onDisk("Coins"), 540);
  EXPECT_EQ(heard, 540);
  EXPECT_FALSE(lm->countdownRunning());
  EXPECT_TRUE(shown(gm->QuestCompleteToast));
  seconds(2.02);
  EXPECT_FALSE(shown(gm->QuestCompleteToast));
  EXPECT_TRUE(shown(lm->LevelCompleteRewardedPanel));
  // A goal met after the end (a video ending after its skip) finds nothing to do.
  goalMet();
  EXPECT_EQ(onDisk("Coins"), 540);
  EXPECT_EQ(loggedTimes("M_PARK_L_1_P_2_C"), 1u);
  seconds(40);
  EXPECT_FALSE(shown(lm->TimesUpPanel));  // the clock stayed stopped
}

TEST_F(LevelTest, TheBoundCompletePanelHidesTheTimerAndShowsTheVehicleControls) {
  lm->ShowNewQuestButton();
  ui->panels.vehicleControl->setActive(false);
  level->EnableLevelCompletePanel();
  EXPECT_FALSE(shown(lm->LevelTimer));
  EXPECT_TRUE(shown(lm->LevelCompleteRewardedPanel));
  EXPECT_TRUE(shown(ui->panels.vehicleControl));
}

}  // namespace
