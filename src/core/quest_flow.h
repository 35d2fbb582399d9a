#pragma once
// What the gameplay core asks of the scene's quest manager. The quests library's QuestManager
// implements it and holds Seam<QuestFlow> (core/seam.h) while it is the instance; with none
// attached (the parking scene, a test yard) each call site does nothing.
namespace eng {
class CarComponents;
class SceneObject;
}  // namespace eng

class QuestFlow {
 public:
  virtual ~QuestFlow() = default;
  // QuestManager.StartQuestTimer: the countdown to the next quest offer, in seconds.
  virtual void StartQuestTimer(int seconds) = 0;
  // QuestManager.RewardedPanel and QuestManager.LevelCompletePanel (null when not configured).
  virtual eng::SceneObject* rewardedPanel() const = 0;
  virtual eng::SceneObject* levelCompletePanel() const = 0;
  // The destination spawn point of the current quest's current part when that part is of type
  // Destination; null with no quest running or a part of another type.
  virtual eng::SceneObject* destinationTarget() const = 0;
  // The character has just been seated in the vehicle of these fittings: a current part of type
  // GetInVehicle whose handleTriggerTarget is this vehicle's door handle is done
  // (Quest.StartNextQuestPart).
  virtual void vehicleEntered(eng::CarComponents& fittings) = 0;
};
