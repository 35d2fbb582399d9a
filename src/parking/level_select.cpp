/*
 * Drives a numbered level menu from the saved LevelNum, which serves both as the count of open
 * levels and as the chosen level's zero-based index. LevelLockStatus copies it to temp, and
 * BackPressed uses that copy to lock the same levels again. Starting a game goes through leaveFor,
 * which swaps the panels and schedules the scene load.
 */
#include "parking/level_select.h"

#include "base/saved_keys.h"
#include "base/scene_names.h"
#include "base/show_object.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "services/ad_calls.h"

void LevelSelect::describe(eng::TypeBuilder& t) {
  t.field("Locks", &LevelSelect::Locks)
      .field("Selecters", &LevelSelect::Selecters)
      .field("LevelButtons", &LevelSelect::LevelButtons)
      .field("LevelSelectMenu", &LevelSelect::LevelSelectMenu)
      .field("CarSelectMenu", &LevelSelect::CarSelectMenu)
      .field("loading", &LevelSelect::loading)
      .field("startButton", &LevelSelect::startButton)
      .field("bestTime", &LevelSelect::bestTime)
      .field("levelScene", &LevelSelect::levelScene)
      .state("temp", &LevelSelect::temp)
      .op("LevelLockStatus", &LevelSelect::LevelLockStatus)
      .op("BackPressed", &LevelSelect::BackPressed)
      .op("LoadLevel", &LevelSelect::LoadLevel)
      .op("SwitchToCamperMode", &LevelSelect::SwitchToCamperMode)
      .op("startGamePlay", &LevelSelect::startGamePlay)
      .op("CamperMode", &LevelSelect::CamperMode)
      .op("DelayedLoading", &LevelSelect::DelayedLoading);
}

void LevelSelect::onCreate() {
  instance = this;
}

void LevelSelect::onStart() {
  const int locks = static_cast<int>(Locks.size());
  // With 5 locks, a saved 7 becomes 5, which still opens the whole list.
  if (SavedKeys::LevelNum.get() >= locks) SavedKeys::LevelNum.set(locks);
  adCalls().ShowSmartBanner();
}

void LevelSelect::lock(int i, bool locked) {
  eng::SceneObject* l = Locks[i].get();
  if (!l) return;
  l->setActive(locked);
  if (eng::SceneObject* parent = l->parent())
    if (auto* button = parent->getComponent<eng::Button>()) button->setEnabled(!locked);
}

void LevelSelect::LevelLockStatus() {
  temp = SavedKeys::LevelNum.get();
  // Both limits matter: temp may be larger than the number of locks, and LevelButtons may be
  // shorter than Locks.
  for (int i = 0; i < temp && i < static_cast<int>(Locks.size()); ++i) {
    lock(i, false);
    if (i < static_cast<int>(LevelButtons.size()))
      if (eng::Button* b = LevelButtons[i].get()) b->interactable = true;
  }
}

void LevelSelect::BackPressed() {
  showObject(startButton, false);
  // temp is 0 until LevelLockStatus has run, so an earlier call locks nothing.
  for (int i = 0; i <= 20 && i < temp && i < static_cast<int>(Locks.size()); ++i) lock(i, true);
}

void LevelSelect::LoadLevel(int id) {
  showObject(startButton, true);
  for (const eng::ObjectRef& s : Selecters) showObject(s, false);
  // LoadLevel(3) shows Selecters[2] and saves 2; an id outside the list leaves no highlight
  // showing.
  if (id >= 1 && id <= static_cast<int>(Selecters.size())) showObject(Selecters[id - 1], true);
  SavedKeys::LevelNum.set(id - 1);
}

void LevelSelect::leaveFor(const char* delayedCall) {
  showObject(LevelSelectMenu, false);
  showObject(loading, true);
  adCalls().ShowRectBanner();
  // Both names passed in are registered as operations in describe; rename them together.
  invoke(eng::Name(delayedCall), 2.5f);
}

void LevelSelect::SwitchToCamperMode() {
  leaveFor("CamperMode");
}

void LevelSelect::startGamePlay() {
  leaveFor("DelayedLoading");
}

void LevelSelect::CamperMode() {
  engine().loadScene(std::string(SceneNames::CamperVanMode));
}

void LevelSelect::DelayedLoading() {
  engine().loadScene(levelScene);
}
