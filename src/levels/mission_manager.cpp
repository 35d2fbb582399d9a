/*
 * Keeps the one live record of what the player drives and which mission runs, and picks missions
 * by difficulty. The pick only shows a mission's object; Mission itself then sets currentMission
 * when it is enabled. Checkpoints read and change the vehicle, trailer and camera target held
 * here.
 */
#include "levels/mission_manager.h"

#include "base/show_object.h"
#include "levels/mission.h"
#include "levels/own_trailer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"

void MissionManager::describe(eng::TypeBuilder& t) {
  t.field("currentPlayer", &MissionManager::currentPlayer)
      .field("currentTrailer", &MissionManager::currentTrailer)
      .field("followCamera", &MissionManager::followCamera)
      .field("callCanvas", &MissionManager::callCanvas)
      .field("currentDifficulty", &MissionManager::currentDifficulty)
      .field("missionsEasy", &MissionManager::missionsEasy)
      .field("missionsMedium", &MissionManager::missionsMedium)
      .field("missionsHard", &MissionManager::missionsHard)
      .state("currentMission", &MissionManager::currentMission)
      .op("FindMissionByDifficulty", &MissionManager::FindMissionByDifficulty);
}

void MissionManager::onCreate() {
  // The reference is checked for being live, so a new manager can take over once the first is
  // gone.
  if (MissionManager* first = instance.get(); first && first != this) {
    eng::Log::info("MissionManager on " + object().path() +
                   ": the first one stays, this copy removes itself");
    engine().destroy(&object());
    // Returning here leaves `instance` on the first manager; the whole object goes, with any other
    // components on it.
    return;
  }
  instance = this;
}

void MissionManager::FindMissionByDifficulty() {
  const std::vector<eng::ObjectRef>& list = currentDifficulty == 0   ? missionsEasy
                                            : currentDifficulty == 1 ? missionsMedium
                                                                     : missionsHard;
  // The draw below needs at least one index to choose from, so an empty list leaves before it.
  if (list.empty()) return;
  showObject(list[eng::random().range(0, static_cast<int>(list.size()))], true);
}

void MissionManager::takeVehicle(eng::SceneObject& vehicle) {
  currentPlayer = &vehicle;
  if (eng::FollowCamera* camera = followCamera.get()) camera->target = &vehicle;
  // The trailer is replaced only when one is found, so currentTrailer is not wiped by a vehicle
  // that has none.
  if (eng::SceneObject* trailer = ownTrailer(vehicle)) currentTrailer = trailer;
}
