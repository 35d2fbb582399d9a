#pragma once
// What the gameplay core reads of the current level holder (LevelStuff, static `instance`, the
// last one created). The levels library's LevelStuff implements it and attaches as
// Seam<LevelSetup> (base/seam.h) when it is created; with none attached the level-complete reward,
// the cutscene-started level and the vehicle reset skip what needs it.
namespace eng {
class SceneObject;
}

class LevelSetup {
 public:
  virtual ~LevelSetup() = default;
  // LevelStuff.levelReward: coins paid when the level completes.
  virtual int levelReward() const = 0;
  // LevelStuff.vehicle and LevelStuff.spawnPoint (null when not configured).
  virtual eng::SceneObject* levelVehicle() const = 0;
  virtual eng::SceneObject* levelSpawnPoint() const = 0;
  // The last of LevelStuff.waypoints, the level's goal (null with none).
  virtual eng::SceneObject* lastWaypoint() const = 0;
};
