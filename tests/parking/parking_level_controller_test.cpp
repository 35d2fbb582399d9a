// The parking level list: the unlocked buttons and the mark on the level played next, a press
// (past the list too) and the start button.
#include "parking/parking_level_controller.h"

#include <gtest/gtest.h>

#include "parking_fixture.h"
#include "platform/ui/button.h"
#include "util/scene_text.h"

namespace {

using parking_testing::ParkingTest;

// Fills a level list with buttons, then checks what it takes from the saved keys as it starts and
// what a press or the start button stores and loads. Tests write the keys before makeList, because
// the one frame it runs is all the list gets before the checks. The press tests also attach scene
// text for "ParkingMode", and run one more frame before they look at the active scene.
class ListTest : public ParkingTest {
 protected:
  // Five buttons, each with its two marks: selected hidden, locked shown, not taking presses.
  ParkingLevelController* makeList(int buttons = 5) {
    // The list is built while inactive and switched on last, so it starts with its panel and
    // buttons already set.
    eng::SceneObject* o = inactive("Parking Levels");
    list = o->addComponent<ParkingLevelController>();
    list->loadingPanel = panel("Loading");
    for (int i = 0; i < buttons; ++i) {
      eng::SceneObject* b = e.createObject("Level " + std::to_string(i), o);
      // Off at first, so a button that takes presses later was opened by the list.
      b->addComponent<eng::Button>()->interactable = false;
      auto* level = b->addComponent<ParkingLevelButton>();
      level->SelectedImage = e.createObject("Selected", b);
      level->SelectedImage->setActive(false);
      level->LockedImage = e.createObject("Locked", b);
      list->lvlBtns.push_back(level);
    }
    o->setActive(true);
    frames(1);
    return list;
  }
  ParkingLevelButton* button(int i) const { return list->lvlBtns[i].get(); }
  // The lock and the press state are separate, so a button is open only when both have changed.
  bool open(int i) const {
    return !shown(button(i)->LockedImage) &&
           button(i)->object().getComponent<eng::Button>()->interactable;
  }
  ParkingLevelController* list = nullptr;
};

struct MenuCase {
  const char* name;
  int unlocked, next;
  int openButtons;
  int selected;  // -1: none
};

class Menu : public ListTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(Menu, OpensTheUnlockedButtonsAndMarksTheNextLevel) {
  SavedKeys::AllUnlockLevels.set(GetParam().unlocked);
  SavedKeys::HighestParkinglevelUnlocked.set(GetParam().next);
  makeList();
  EXPECT_EQ(list->AllParkingUnlockLevels, GetParam().unlocked);
  EXPECT_EQ(list->highestUnlockedLvl, GetParam().next);
  // With 9 unlocked, all five buttons open. With 5 as the next level, the expected index is -1,
  // which no button has, so no mark may show.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(open(i), i < GetParam().openButtons) << i;
    EXPECT_EQ(shown(button(i)->SelectedImage), i == GetParam().selected) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(ParkingLevelController, Menu,
                         ::testing::Values(MenuCase{"NothingUnlocked", 0, 0, 0, 0},
                                           MenuCase{"ThreeUnlocked", 3, 3, 3, 3},
                                           MenuCase{"MoreThanTheButtons", 9, 2, 5, 2},
                                           MenuCase{"NextPastTheList", 5, 5, 5, -1}),
                         core_testing::CaseName());

class Press : public ListTest {
 protected:
  void SetUp() override { scenes.attach(e); }
  game_testing::SceneText scenes{{"ParkingMode", "{}"}};
};

TEST_F(Press, APressedLevelIsStoredAndTheParkingModeLoads) {
  SavedKeys::HighestParkinglevelUnlocked.set(1);
  makeList();
  // The saved level starts at 1, so a 3 on the disk can only come from this press.
  list->LvlPressed(3);
  EXPECT_EQ(onDisk("HighestParkinglevelUnlocked"), 3);
  EXPECT_TRUE(shown(list->loadingPanel));
  frames(1);
  EXPECT_EQ(e.activeScene().name, "ParkingMode");
}

TEST_F(Press, APressPastTheListPlaysTheLevelMarkedNext) {
  for (int pressed : {5, 6}) {  // the count itself is past the list too
    SCOPED_TRACE(pressed);
    // Written again in each round, so a 2 on the disk means the press left the marked level alone.
    SavedKeys::HighestParkinglevelUnlocked.set(2);
    makeList();
    list->LvlPressed(pressed);
    EXPECT_EQ(onDisk("HighestParkinglevelUnlocked"), 2);
    e.destroy(&list->object());
    frames(1);
  }
}

TEST_F(Press, TheStartButtonLoadsTheParkingMode) {
  makeList();
  list->StartParkingLevel();
  frames(1);
  EXPECT_EQ(e.activeScene().name, "ParkingMode");
}

}  // namespace
