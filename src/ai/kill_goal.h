#pragma once
// The goal of a Kill part (the quest parts leave it to scene wiring): shown with the part (one of
// its objectsToEnableDisable, usually the crew's own group), it raises PartGoalMet on the hub
// (base/game_events.h), once, when every gunman of `targets` has been brought down: seen dead, or
// gone (destroyed, or back in its pool: switched off after its reset). A gunman counts as down
// from the first frame it is seen so, so one reset back into its pool before the last falls still
// counts. Shown again, it starts over.
// Scene fields: targets (the crew's EnemyHealth). State: down (how many are down), met.
// Hooks: onEnable, onUpdate.
#include <vector>

#include "ai/enemy_health.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

class KillGoal : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  std::vector<eng::Ref<EnemyHealth>> targets;
  int down = 0;
  bool met = false;

 protected:
  void onEnable() override;
  void onUpdate() override;

 private:
  std::vector<bool> downed_;
};
