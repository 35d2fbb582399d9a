// The older level list: "LevelNum" brought back to the number of locks, the locks opened and
// closed again, a level chosen, and the delayed loads of the two leave buttons.
#include "parking/level_select.h"

#include <gtest/gtest.h>

#include "parking_fixture.h"
#include "platform/ui/button.h"
#include "util/scene_text.h"

namespace {

using parking_testing::ParkingTest;

// Builds a list of six locked levels and checks how the saved "LevelNum" opens them, how a choice
// is stored, and how the two leave buttons load their scenes. makeSelect() runs one frame after
// activating the list, so the saved number must be set before it is called. The tests then call
// the button handlers directly and read the locks, the highlights, the key on the disk and the
// active scene.
class LevelSelectTest : public ParkingTest {
 protected:
  // Six levels: each a button holding its lock, a highlight, the start button and the menus.
  LevelSelect* makeSelect() {
    // The engine is given the text of both scenes first, so that the delayed loads have something
    // to open.
    scenes.attach(e);
    eng::SceneObject* o = inactive("Level Select");
    select = o->addComponent<LevelSelect>();
    for (int i = 0; i < 6; ++i) {
      eng::SceneObject* b = e.createObject("Level " + std::to_string(i), o);
      auto* button = b->addComponent<eng::Button>();
      // Each level starts locked in every respect: not interactable, the button disabled and its
      // lock showing.
      button->interactable = false;
      button->setEnabled(false);
      select->LevelButtons.push_back(button);
      select->Locks.push_back(e.createObject("Lock", b));
      eng::SceneObject* highlight = e.createObject("Selected", b);
      highlight->setActive(false);
      select->Selecters.push_back(highlight);
    }
    select->startButton = panel("Start");
    select->LevelSelectMenu = e.createObject("Menu");
    select->loading = panel("Loading");
    select->levelScene = "Day_Car";
    o->setActive(true);
    frames(1);
    return select;
  }
  // Both signs must hold, so a level with its lock hidden or its button enabled does not count as
  // locked.
  bool locked(int i) const {
    return shown(select->Locks[i]) && !select->LevelButtons[i]->enabled();
  }

  game_testing::SceneText scenes{{"Day_Car", "{}"}, {"CamperVanMode", "{}"}};
  LevelSelect* select = nullptr;
};

TEST_F(LevelSelectTest, ALevelNumberPastTheLocksIsWrittenBackAsTheirNumber) {
  SavedKeys::LevelNum.set(9);
  makeSelect();
  EXPECT_EQ(onDisk("LevelNum"), 6);
  EXPECT_EQ(LevelSelect::instance.get(), select);
}

// A saved 3 opens the indexes 0, 1 and 2. Opening needs the explicit call to LevelLockStatus().
TEST_F(LevelSelectTest, TheLevelsBelowTheSavedOneOpenAndBackLocksThemAgain) {
  SavedKeys::LevelNum.set(3);
  makeSelect();
  select->LevelLockStatus();
  EXPECT_EQ(select->temp, 3);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(locked(i), i >= 3) << i;
    EXPECT_EQ(select->LevelButtons[i]->interactable, i < 3) << i;
  }
  // Choosing a level shows the start button, which gives BackPressed() something to hide.
  select->LoadLevel(2);
  select->BackPressed();
  EXPECT_FALSE(shown(select->startButton));
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(locked(i)) << i;
}

// The argument counts from one while the list and the key count from zero: 4 highlights index 3,
// then 2 moves the highlight to index 1 and stores 1.
TEST_F(LevelSelectTest, ALevelChosenIsHighlightedAndStored) {
  makeSelect();
  select->LoadLevel(4);
  select->LoadLevel(2);
  EXPECT_TRUE(shown(select->startButton));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(shown(select->Selecters[i]), i == 1) << i;
  EXPECT_EQ(onDisk("LevelNum"), 1);
}

TEST_F(LevelSelectTest, StartingPlayLoadsTheLevelSceneAfterTheLoadingPanel) {
  makeSelect();
  select->startGamePlay();
  EXPECT_FALSE(shown(select->LevelSelectMenu));
  EXPECT_TRUE(shown(select->loading));
  // The checks at 2.4 s and 2.6 s bracket the wait, so the scene may load neither at once nor much
  // later.
  seconds(2.4);
  EXPECT_NE(e.activeScene().name, "Day_Car");
  seconds(0.2);
  EXPECT_EQ(e.activeScene().name, "Day_Car");
}

TEST_F(LevelSelectTest, TheCamperButtonLoadsTheCamperVanMode) {
  makeSelect();
  select->SwitchToCamperMode();
  seconds(2.6);
  EXPECT_EQ(e.activeScene().name, "CamperVanMode");
}

}  // namespace
