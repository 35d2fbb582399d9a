#pragma once
// The persistent hub of game-wide events: static events any code may listen to or raise, whether
// or not a manager object exists. Nothing in the game raises or listens to them yet.
//
// A persistent service (util/persistent_singleton.h): the first instance is `instance` and
// survives scene loads; a later duplicate destroys its own object. It has no scene fields and no
// operations.
#include "util/game_event.h"
#include "util/persistent_singleton.h"
#include "util/typed_events.h"

class EventManagerSingleton : public PersistentSingleton<EventManagerSingleton> {
 public:
  static void describe(eng::TypeBuilder& t);

  static inline GameEvent<> OnGameStarted;
  static inline GameEvent<> OnGameExited;
  static inline GameEvent<> OnMainMenuStart;
  static inline GameEvent<> OnAnyLevelStarted;
  static inline IntEvent OnLevelStarted;  // the level number
  static inline GameEvent<> OnAnyLevelCompleted;
  static inline IntEvent OnLevelCompleted;  // the level number
  static inline GameEvent<> OnLevelWon;
  static inline GameEvent<> OnLevelLose;
  static inline GameEvent<> OnTutorialStarted;
  static inline GameEvent<> OnTutorialCompleted;
  static inline GameEvent<> OnAdShown;
  static inline GameEvent<> OnRewardedAdShown;
  static inline GameEvent<> OnRewardedAdAvailable;
  static inline GameEvent<> OnRewardedAdCompletelyWatched;
};
