/*
 * Turns the saved level number into one shown level at scene start, and hands a placed car to the
 * level holder and the missions.
 */
#include "levels/level_loader.h"

#include "base/saved_keys.h"
#include "base/show_object.h"
#include "levels/level_stuff.h"
#include "levels/mission_manager.h"
#include "levels/own_trailer.h"
#include "platform/core/scene_object.h"
#include "services/ad_calls.h"

void LevelLoader::describe(eng::TypeBuilder& t) {
  t.field("Levels", &LevelLoader::Levels)
      .field("Cars", &LevelLoader::Cars)
      .field("vehicleType", &LevelLoader::vehicleType)
      .field("levelText", &LevelLoader::levelText)
      .field("levelTesting", &LevelLoader::levelTesting)
      .state("currentLevelNo", &LevelLoader::currentLevelNo);
}

void LevelLoader::onCreate() {
  instance = this;
}

// The empty list is caught first, since a remainder by zero is undefined. With 5 levels a saved 7
// gives index 2.
int LevelLoader::levelIndexFor(int saved) const {
  const int count = static_cast<int>(Levels.size());
  if (count == 0 || saved < 0) return 0;
  return saved % count;
}

void LevelLoader::onStart() {
  adCalls().ShowSmartBanner();
  const int n = levelIndexFor(SavedKeys::LevelNum.get());
  currentLevelNo = n + 1;
  // False only for an empty list, where the index is 0 and currentLevelNo still becomes 1.
  if (n < static_cast<int>(Levels.size())) showObject(Levels[n], true);
}

void LevelLoader::levelCarPlaced(eng::SceneObject& car) {
  if (LevelStuff* level = LevelStuff::instance.get()) {
    level->vehicle = &car;
    if (eng::SceneObject* trailer = ownTrailer(car)) level->trailer = trailer;
  }
  if (MissionManager* missions = MissionManager::instance.get()) missions->takeVehicle(car);
}
