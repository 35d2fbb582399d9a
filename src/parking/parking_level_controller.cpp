/*
 * Opens the parking level buttons from saved progress and starts the chosen level. onStart reads
 * two separate saved values: one says how many buttons are open, the other which one is marked
 * next. A press saves its index before loading the parking scene, while StartParkingLevel keeps
 * the saved index.
 */
#include "parking/parking_level_controller.h"

#include <string>

#include "base/saved_keys.h"
#include "base/scene_names.h"
#include "base/show_object.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

void ParkingLevelController::describe(eng::TypeBuilder& t) {
  t.field("lvlBtns", &ParkingLevelController::lvlBtns)
      .field("loadingPanel", &ParkingLevelController::loadingPanel)
      .state("highestUnlockedLvl", &ParkingLevelController::highestUnlockedLvl)
      .state("AllParkingUnlockLevels", &ParkingLevelController::AllParkingUnlockLevels)
      .op("LvlPressed", &ParkingLevelController::LvlPressed)
      .op("StartParkingLevel", &ParkingLevelController::StartParkingLevel);
}

void ParkingLevelController::onStart() {
  AllParkingUnlockLevels = SavedKeys::AllUnlockLevels.get();
  highestUnlockedLvl = SavedKeys::HighestParkinglevelUnlocked.get();
  const int count = static_cast<int>(lvlBtns.size());
  // The saved index may equal the number of buttons once the list is used up; then no button is
  // marked.
  if (highestUnlockedLvl >= 0 && highestUnlockedLvl < count)
    if (ParkingLevelButton* next = lvlBtns[highestUnlockedLvl].get())
      showObject(next->SelectedImage, true);
  // This is a count, not an index: 3 opens buttons 0, 1 and 2.
  for (int i = 0; i < AllParkingUnlockLevels && i < count; ++i) {
    ParkingLevelButton* b = lvlBtns[i].get();
    if (!b) continue;
    showObject(b->LockedImage, false);
    if (auto* button = b->object().getComponent<eng::Button>()) button->interactable = true;
  }
}

// With 10 buttons and highestUnlockedLvl at 4, LvlPressed(12) saves 4 and LvlPressed(7) saves 7.
void ParkingLevelController::LvlPressed(int lvlNum) {
  // A press past the list (the count itself included) plays the level marked next.
  if (lvlNum >= static_cast<int>(lvlBtns.size())) lvlNum = highestUnlockedLvl;
  SavedKeys::HighestParkinglevelUnlocked.set(lvlNum);
  engine().loadScene(std::string(SceneNames::ParkingMode));
  showObject(loadingPanel, true);
}

void ParkingLevelController::StartParkingLevel() {
  engine().loadScene(std::string(SceneNames::ParkingMode));
  showObject(loadingPanel, true);
}
