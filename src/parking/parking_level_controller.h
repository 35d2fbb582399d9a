#pragma once
// The parking level list of the main menu: which level buttons are open, which one is marked as
// the level played next, and how pressing one starts it.
//
// First update: highestUnlockedLvl = "HighestParkinglevelUnlocked", AllParkingUnlockLevels =
// "AllUnlockLevels"; the button at highestUnlockedLvl shows its SelectedImage (none past the
// list); the first AllParkingUnlockLevels buttons lose their LockedImage and take presses (their
// Button becomes interactable); the others keep the lock state the scene gives them.
//
// LvlPressed(n): a level that is not a button of the list (n at or past the count) stands for
// the level played next (highestUnlockedLvl); "HighestParkinglevelUnlocked" = n, then the
// loading panel shows and "ParkingMode" loads. StartParkingLevel loads it as it is.
//
// Hooks: onStart.
// Scene fields: lvlBtns, loadingPanel (the main menu's loading panel).
// State: highestUnlockedLvl, AllParkingUnlockLevels.
// Operations: LvlPressed(int), StartParkingLevel.
#include <vector>

#include "parking/parking_level_button.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

class ParkingLevelController : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  std::vector<eng::Ref<ParkingLevelButton>> lvlBtns;
  eng::ObjectRef loadingPanel;
  int highestUnlockedLvl = 0;
  int AllParkingUnlockLevels = 0;

  void LvlPressed(int lvlNum);
  void StartParkingLevel();

 protected:
  void onStart() override;
};
