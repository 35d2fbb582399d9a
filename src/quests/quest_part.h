#pragma once
// One step of a quest. Its set-up runs when Quest shows its object and its tear-down when Quest
// hides it; the part arranges the world (a destination, a person, an object, the route line, a
// button handler, a video) so that something else calls Quest.StartNextQuestPart when the goal is
// met. Only Transformation and NextPart advance the quest themselves.
//
// Set-up: the quest manager's hint box shows `objectiveHint`; then by questType:
//   Destination     spawns `destinationPoint` at `destinaitonSpawnPosition`. A point that needs a
//                   vehicle points the route at the player's nearest vehicle while the player is
//                   on foot, with handlers on the HUD's get-in button (route to the point) and
//                   get-out button (route back to that vehicle); otherwise at the point. Getting
//                   in or out another way (the kit's key) flips the route the same way.
//   Interaction     spawns `interactionObject` at `interactionSpawnPosition`, adds it to
//                   `objectsToEnableDisable` and points the route at it.
//   Transformation  advances the quest 0.1 s of game time later (never while paused).
//   Cutscene        hides the HUD, the minimap, the traffic, the player camera and
//                   DisableInCutscene, stops the ambient source, clears the route, shows the video
//                   and the cutscene panel, marks "Lvl-"<gangster level + 1>"_P_"<part>"CS-SHN",
//                   shows the skip button and waits for the video's end (directorStopped).
//   PickDropObj     spawns `pickupObject` at `pickupObjSpawnPoint`, points the route at it, and
//                   makes a driving player get out when the spot needs someone on foot.
//   PickDropPerson  spawns `pickupObject` at `pickupObjSpawnPoint`, points the route at it, and
//                   switches on the current vehicle's navigation obstacle when it has one.
//   GetOutVehicle   the HUD's get-out button advances the quest, as does any exit the kit
//                   starts (its key).
//   GetInVehicle    points the route at `handleTriggerTarget`, or, when it is empty, at the door
//                   handle of the player's nearest vehicle (kept in `handleTriggerTarget`); the
//                   quest manager advances when the character is seated in that vehicle.
//   NextPart        moves the quest's index one on and advances, so the part after it is
//                   skipped and this part's object stays shown.
//   LoaderCutscene  shows the quest manager's loader panel, which advances when it ends.
//   Kill, Animation nothing: scene wiring advances the quest.
// Then every object of `objectsToEnableDisable` is shown.
//
// Tear-down: hides `objectsToEnableDisable`, switches the obstacle off, removes the button
// handlers and the video-end handler, hides the hint box. What was spawned stays.
//
// Hooks: onEnable (set-up), onDisable (tear-down).
// Scene fields: questType, objectiveHint, objectsToEnableDisable, destinationPoint,
// destinaitonSpawnPosition, interactionObject, interactionSpawnPosition, pickupObject,
// pickupObjSpawnPoint, handleTriggerTarget, vehicleToEnable, videoPlayer.
// State: navMeshObstacle, spawned (the last object spawned), handlersOnButtons.
// Operations: skipButtonEnable, directorStopped(VideoPlayer); SetAsPathTarget(object) from code.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event_hub.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/media/video_player.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/ui/button.h"
#include "quests/quest_types.h"

class Quest;

class QuestPart : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  QuestTypes questType = QuestTypes::Destination;
  std::string objectiveHint;
  std::vector<eng::ObjectRef> objectsToEnableDisable;
  eng::ObjectRef destinationPoint;
  eng::ObjectRef destinaitonSpawnPosition;
  eng::ObjectRef interactionObject;
  eng::ObjectRef interactionSpawnPosition;
  eng::ObjectRef pickupObject;
  eng::ObjectRef pickupObjSpawnPoint;
  eng::ObjectRef handleTriggerTarget;
  int vehicleToEnable = 0;
  eng::Ref<eng::VideoPlayer> videoPlayer;

  eng::Ref<eng::NavMeshObstacle> navMeshObstacle;
  eng::ObjectRef spawned;
  eng::ListenerId GetInCarAction = 0;
  eng::ListenerId GetOutCarAction = 0;

  // Route target = the object, path rendering on.
  void SetAsPathTarget(eng::SceneObject* target);
  void skipButtonEnable();
  void directorStopped(eng::VideoPlayer* video);
  // How many of GetInCarAction and GetOutCarAction are on the HUD's buttons now.
  int handlersOnButtons() const { return (GetInCarAction ? 1 : 0) + (GetOutCarAction ? 1 : 0); }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  static bool playerDrives();
  void setUp();
  void tearDown();
  void setUpDestination();
  void setUpCutscene();
  void setUpPickDropObject();
  void setUpPickDropPerson();
  void setUpGetOut();
  void setUpGetIn();
  void removeButtonHandlers();
  eng::SceneObject* spawn(eng::SceneObject* original, eng::SceneObject* at);
  eng::Sequence<> advanceAfter(float seconds);

  eng::Ref<eng::Button> getInButton_, getOutButton_;
  eng::Subscription entered_, exited_;
  eng::ListenerId videoEnd_ = 0;
  eng::Ref<eng::VideoPlayer> videoListened_;
};
