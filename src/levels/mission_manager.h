#pragma once
// The missions of the older levels: what the player drives now (currentPlayer, with the trailer
// it may hook), the mobile kit's follow camera that looks at it, and the missions by difficulty.
//
// `instance` is the first manager created while none is live; a later one destroys its own object.
//
// FindMissionByDifficulty (bound): currentDifficulty 0 takes the easy list, 1 the medium one, any
// other the hard one, and shows one of its missions chosen at random (nothing from an empty list).
//
// takeVehicle (from code: the level's spawn point placed the vehicle chosen in the vehicle
// select): the vehicle becomes currentPlayer and the follow camera's target, and its own trailer
// (a child tagged "Trailer") the one hooked and unhooked; a vehicle without one keeps the
// configured trailer.
//
// Hooks: onCreate.
// Scene fields: currentPlayer, currentTrailer, followCamera, callCanvas, currentDifficulty,
// missionsEasy, missionsMedium, missionsHard. State: currentMission.
// Operations: FindMissionByDifficulty.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/vehicles/follow_camera.h"

class Mission;

class MissionManager : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<MissionManager> instance;

  eng::ObjectRef currentPlayer;
  eng::ObjectRef currentTrailer;
  eng::Ref<eng::FollowCamera> followCamera;
  eng::ObjectRef callCanvas;
  int currentDifficulty = 0;
  std::vector<eng::ObjectRef> missionsEasy, missionsMedium, missionsHard;
  eng::Ref<Mission> currentMission;

  void FindMissionByDifficulty();
  void takeVehicle(eng::SceneObject& vehicle);

 protected:
  void onCreate() override;
};
