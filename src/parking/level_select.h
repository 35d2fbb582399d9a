#pragma once
// The older numbered level list, keyed by the saved "LevelNum": a lock per level (the lock's
// parent carries the level's button), a selection highlight per level, and the start.
//
// First update: a "LevelNum" at or past the number of Locks is written back as that number; then
// the bottom banner shows. LevelLockStatus opens every level below "LevelNum" (temp): its lock
// hides, the button on the lock's parent is enabled and LevelButtons[i] takes presses.
// BackPressed hides startButton and locks those levels again (at most 21). LoadLevel(id), 1-based:
// startButton shows, only highlight id - 1 shows, "LevelNum" = id - 1.
//
// SwitchToCamperMode and startGamePlay hide LevelSelectMenu, show `loading`, show the rectangle
// banner and 2.5 s later make the delayed call "CamperMode" (loads "CamperVanMode") or
// "DelayedLoading" (loads levelScene, the bay level scene: "MainLevel" unless the scene says
// otherwise).
//
// `instance` is the one created last.
//
// Hooks: onCreate, onStart.
// Scene fields: Locks, Selecters, LevelButtons, LevelSelectMenu, CarSelectMenu, loading,
// startButton, bestTime (kept, not written), levelScene. State: temp.
// Operations: LevelLockStatus, BackPressed, LoadLevel(int), SwitchToCamperMode, startGamePlay,
// CamperMode, DelayedLoading.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class LevelSelect : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<LevelSelect> instance;

  std::vector<eng::ObjectRef> Locks;
  std::vector<eng::ObjectRef> Selecters;
  std::vector<eng::Ref<eng::Button>> LevelButtons;
  int temp = 0;
  eng::ObjectRef LevelSelectMenu, CarSelectMenu, loading, startButton;
  std::vector<eng::Ref<eng::Text>> bestTime;
  std::string levelScene = "MainLevel";

  void LevelLockStatus();
  void BackPressed();
  void LoadLevel(int id);
  void SwitchToCamperMode();
  void startGamePlay();
  void CamperMode();
  void DelayedLoading();

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void lock(int i, bool locked);
  void leaveFor(const char* delayedCall);
};
