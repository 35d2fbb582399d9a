#pragma once
// What the gameplay core asks of the parking scene's level manager. The levels library's
// LevelManager implements it and holds Seam<LevelFlow> (core/seam.h) while it is the instance;
// with none attached each call site does nothing.
namespace eng {
class SceneObject;
}

class LevelFlow {
 public:
  virtual ~LevelFlow() = default;
  // LevelManager.RewardedPanel and LevelManager.LevelCompleteRewardedPanel (null when absent).
  virtual eng::SceneObject* rewardedPanel() const = 0;
  virtual eng::SceneObject* levelCompleteRewardedPanel() const = 0;
};
