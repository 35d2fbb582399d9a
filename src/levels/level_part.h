#pragma once
// One part of a parking level. Its set-up runs when Level shows its object, its tear-down when
// Level hides it.
//
// Set-up by levelType:
//   Destination  the level manager selects car CurrentCarIndex (SelectCar), the part's
//                environment (levelEnvironment, a template holding the destination zone and the
//                obstacles) is copied at LevelSpawnPosition into spawnedLevel, and the car is put
//                at CarTransform's position and rotation, at rest.
//   Cutscene     the ambient source stops, the video player's object shows, the level manager's
//                DisableInCutscene hide, its cutscenePanel and skipButton show, the game manager's
//                inCutscene is set, and the video's end is heard (directorStopped).
// directorStopped (the video ended): DisableInCutscene show again, the ambient source plays,
// the level advances, cutscenePanel and skipButton hide and inCutscene is cleared. Only the
// cutscene under way ends this way: a call while another part plays does nothing.
//
// Tear-down: the video's end is no longer heard; spawnedLevel is destroyed 1 s later.
//
// Hooks: onEnable (set-up), onDisable (tear-down).
// Scene fields: levelType, objectiveHint (not shown), levelEnvironment, LevelSpawnPosition,
// CarTransform, CurrentCarIndex, videoPlayer.
// State: spawnedLevel.
// Operations: directorStopped(VideoPlayer).
#include <string>

#include "levels/level_types.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/media/video_player.h"

class LevelPart : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  LevelTypes levelType = LevelTypes::Destination;
  std::string objectiveHint;
  eng::ObjectRef levelEnvironment;
  eng::ObjectRef LevelSpawnPosition;
  eng::ObjectRef CarTransform;
  int CurrentCarIndex = 0;
  eng::ObjectRef spawnedLevel;
  eng::Ref<eng::VideoPlayer> videoPlayer;

  void directorStopped(eng::VideoPlayer* video);
  // The cutscene's end, whoever ends it (the video, the skip button): the scene comes back.
  void endCutscene();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void setUpDestination();
  void setUpCutscene();

  eng::ListenerId videoEnd_ = 0;
  eng::Ref<eng::VideoPlayer> videoListened_;
};
