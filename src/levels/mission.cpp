/*
 * Keeps the mission manager's currentMission in step with which mission object is enabled.
 */
#include "levels/mission.h"

#include "levels/mission_manager.h"

void Mission::describe(eng::TypeBuilder& t) {
  t.field("checkpoints", &Mission::checkpoints)
      .field("timeLevel", &Mission::timeLevel)
      .field("difficulty", &Mission::difficulty)
      .field("objectiveStatement", &Mission::objectiveStatement)
      .field("missionReward", &Mission::missionReward)
      .state("currentPoint", &Mission::currentPoint);
}

void Mission::onEnable() {
  if (MissionManager* m = MissionManager::instance.get()) m->currentMission = this;
}

void Mission::onDisable() {
  MissionManager* m = MissionManager::instance.get();
  // When another mission was enabled before this one is disabled, currentMission is already the
  // other; the comparison keeps this one from clearing it.
  if (m && m->currentMission.get() == this) m->currentMission = nullptr;
}
