/*
 * Moves a mission along as the player's vehicle reaches each checkpoint. onTriggerStay picks the
 * action by waypointType, and most actions end in advance, which shows the mission's next
 * checkpoint and hides this one. The vehicle driven, the trailer and the current mission are
 * shared through MissionManager, so a vehicle switched here is the one later checkpoints work
 * with.
 */
#include "levels/mission_checkpoint.h"

#include "base/show_object.h"
#include "core/game_manager.h"
#include "levels/mission.h"
#include "levels/mission_manager.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/mobile_car_controller.h"

void MissionCheckpoint::describe(eng::TypeBuilder& t) {
  t.field("waypointType", &MissionCheckpoint::waypointType)
      .field("vehicleToSwitch", &MissionCheckpoint::vehicleToSwitch)
      .field("cutscene", &MissionCheckpoint::cutscene)
      .state("frontCheck", &MissionCheckpoint::frontCheck)
      .state("backCheck", &MissionCheckpoint::backCheck)
      .op("SetFrontCheck", &MissionCheckpoint::SetFrontCheck)
      .op("SetBackCheck", &MissionCheckpoint::SetBackCheck);
}

namespace {

bool isPlayer(const eng::Collider& c) {
  const eng::Rigidbody* body = c.attachedRigidbody();
  // With a body, only the body's object is tested, so a child collider counts through its
  // vehicle's tag and its own tag is ignored.
  const eng::SceneObject& o = body ? body->object() : c.object();
  return o.compareTag("Player");
}

}  // namespace

void MissionCheckpoint::onStart() {
  if (waypointType != 0) return;
  showObject(cutscene, true);
  MissionManager* m = MissionManager::instance.get();
  if (!m) return;
  if (eng::SceneObject* player = m->currentPlayer.get())
    if (auto* controls = player->getComponent<eng::MobileCarController>())
      controls->SetControlEnabled(false);
  showObject(m->followCamera.get(), false);
}

void MissionCheckpoint::onTriggerStay(eng::Collider& other) {
  // A vehicle of several colliders stays with each: once this checkpoint has hidden itself, the
  // rest of the step's stays are not a second arrival.
  if (!isActiveAndEnabled() || !object().activeInHierarchy() || !isPlayer(other)) return;
  MissionManager* m = MissionManager::instance.get();
  // The parked types are tested on every stay rather than on entry, because the front and back
  // checks can turn true well after the vehicle first touches the volume.
  switch (waypointType) {
    case 1:
      if (!isParkedCorrectly()) return;
      switchVehicle();
      advance();
      return;
    case 3:
    case 5:
      if (!isParkedCorrectly()) return;
      if (m) showObject(m->currentTrailer, waypointType == 3);
      advance();
      return;
    case 6:
      if (GameManager* gm = GameManager::Instance.get()) gm->LevelComplete();
      object().setActive(false);
      return;
    case 7:
      advance();
      return;
    default:
      return;
  }
}

void MissionCheckpoint::switchVehicle() {
  MissionManager* m = MissionManager::instance.get();
  eng::SceneObject* next = vehicleToSwitch.get();
  if (!m || !next) return;
  eng::SceneObject* driven = m->currentPlayer.get();
  // The driven vehicle hides before the next one is placed, and the next one is shown last, so the
  // two never stand active in the same spot because of the switch. With no driven vehicle, the
  // next keeps its own position.
  showObject(driven, false);
  if (driven)
    next->transform().setPositionAndRotation(driven->transform().position(),
                                             driven->transform().rotation());
  m->currentPlayer = next;
  if (eng::FollowCamera* camera = m->followCamera.get()) camera->target = next;
  next->setActive(true);
}

void MissionCheckpoint::advance() {
  MissionManager* m = MissionManager::instance.get();
  Mission* mission = m ? m->currentMission.get() : nullptr;
  if (!mission) return;
  const int next = mission->currentPoint + 1;
  // With 3 checkpoints and currentPoint 2, next is 3 and nothing changes: currentPoint stays a
  // valid index and the last checkpoint stays shown.
  if (next >= static_cast<int>(mission->checkpoints.size())) return;
  mission->currentPoint = next;
  showObject(mission->checkpoints[next], true);
  object().setActive(false);
}
