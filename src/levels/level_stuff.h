#pragma once
// The holder of one level of the older, cutscene-started levels: its vehicle and trailer, where
// the vehicle starts, the route way points (the last is the level's goal) and the coins it pays.
// The game manager reads it through the LevelSetup seam (base/level_setup.h): the reward paid by
// LevelComplete, the vehicle placed by StartLevelAfterCS and reset by ResetVahicle.
//
// `instance` is the one created last, and it holds the seam from its creation.
//
// Hooks: onCreate.
// Scene fields: vehicle, trailer, videoClip (the cutscene's clip name), IsCutscenelevel,
// levelReward, objectiveStatement ("This is level objective"), timeLevel, spawnPoint, waypoints,
// index.
#include <string>
#include <vector>

#include "base/level_setup.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

class LevelStuff : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<LevelStuff> instance;

  eng::ObjectRef vehicle;
  eng::ObjectRef trailer;
  std::string videoClip;
  bool IsCutscenelevel = false;
  int levelReward = 0;
  std::string objectiveStatement = "This is level objective";
  int timeLevel = 0;
  eng::ObjectRef spawnPoint;
  std::vector<eng::ObjectRef> waypoints;
  int index = 0;

  // The last of `waypoints`, or null.
  eng::SceneObject* lastWaypoint() const;

 protected:
  void onCreate() override;

 private:
  // What the seam reads; the fields above keep the names scene data uses (levelReward is both a
  // field here and the seam's question).
  class Setup : public LevelSetup {
   public:
    explicit Setup(const LevelStuff& level) : level_(level) {}
    int levelReward() const override { return level_.levelReward; }
    eng::SceneObject* levelVehicle() const override { return level_.vehicle.get(); }
    eng::SceneObject* levelSpawnPoint() const override { return level_.spawnPoint.get(); }
    eng::SceneObject* lastWaypoint() const override { return level_.lastWaypoint(); }

   private:
    const LevelStuff& level_;
  };
  Setup setup_{*this};
};
