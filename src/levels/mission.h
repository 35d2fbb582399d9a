#pragma once
// A mission of the older levels: its checkpoints (MissionCheckpoint objects, in order), shown one
// at a time from `currentPoint`. While its object is shown it is the mission manager's
// currentMission.
//
// Hooks: onEnable, onDisable.
// Scene fields: checkpoints, timeLevel, difficulty, objectiveStatement, missionReward.
// State: currentPoint.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class Mission : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  std::vector<eng::ObjectRef> checkpoints;
  int currentPoint = 0;
  int timeLevel = 0;
  int difficulty = 0;
  std::string objectiveStatement;
  int missionReward = 0;

 protected:
  void onEnable() override;
  void onDisable() override;
};
