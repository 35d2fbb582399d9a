/*
 * Binds a level's scene data to its fields and, on creation, makes that level the one the rest of
 * the game reaches through `instance` and the LevelSetup seam.
 */
#include "levels/level_stuff.h"

#include "base/seam.h"
#include "platform/core/scene_object.h"

void LevelStuff::describe(eng::TypeBuilder& t) {
  t.field("vehicle", &LevelStuff::vehicle)
      .field("trailer", &LevelStuff::trailer)
      .field("videoClip", &LevelStuff::videoClip)
      .field("IsCutscenelevel", &LevelStuff::IsCutscenelevel)
      .field("levelReward", &LevelStuff::levelReward)
      .field("objectiveStatement", &LevelStuff::objectiveStatement)
      .field("timeLevel", &LevelStuff::timeLevel)
      .field("spawnPoint", &LevelStuff::spawnPoint)
      .field("waypoints", &LevelStuff::waypoints)
      .field("index", &LevelStuff::index);
}

void LevelStuff::onCreate() {
  instance = this;
  // setup_ holds a reference to this component and reads its fields when asked, so later changes
  // to them show through the seam.
  Seam<LevelSetup>::attach(*this, setup_);
}

eng::SceneObject* LevelStuff::lastWaypoint() const {
  // back() on an empty vector is undefined, so the empty check comes first.
  return waypoints.empty() ? nullptr : waypoints.back().get();
}
