#pragma once
// The sensor of a waypoint car: brakes for the player and for the car in front. It sits on a
// trigger child of the car (tagged "CarAI"; the car's body is tagged "TrafficCar", and the
// sensor is the body's sixth child, index 5, where other cars look for it), reaching back over
// the car's tail: the car that drives into another car's sensor is the one that stops.
//
// Each frame, with d the distance from the player (ai_player.h) to the sensor:
//   - d below StoppingDistance, or OtherCarDetected: unless stopped already, the controller
//     brakes (Brakes, HurdleAhead), the wheels stop turning and Stop is set; when it was the
//     player, Randomizer flips and the BrakeLights come on;
//   - otherwise, once stopped: HurdleAhead is cleared, the BrakeLights go off, the wheels turn
//     again if the controller's engine runs, and Stop is cleared.
// While a body tagged "TrafficCar" stays in the trigger, that car's own sensor (its sixth
// child's) has OtherCarDetected set, or, when this car is a wreck (IsWrecked), cleared, and then
// this sensor switches itself off so it holds nobody back any more. When such a body leaves, its
// OtherCarDetected is cleared. A body without a sensor there (a dummy car, a car built with fewer
// children) is passed by.
//
// Scene fields: StoppingDistance (8), BrakeLights. State: Controller, WheelController (found on a
// parent when created), Stop, OtherCarDetected, IsWrecked, Randomizer (0 or 1, drawn at start).
// Operations: TurnOffRadar. Hooks: onCreate, onStart, onUpdate, onTriggerStay, onTriggerExit.
#include "platform/core/component.h"
#include "platform/core/handle.h"

class CharacterNavigationController;
class TrafficCarWheelRotator;

class CarArtificialIntelligence : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static constexpr size_t kSensorChild = 5;

  float StoppingDistance = 8;
  eng::Ref<CharacterNavigationController> Controller;
  eng::Ref<TrafficCarWheelRotator> WheelController;
  bool Stop = false;
  bool OtherCarDetected = false;
  bool IsWrecked = false;
  eng::ObjectRef BrakeLights;
  int Randomizer = 0;

  // Wrecked: holds nothing back any more.
  void TurnOffRadar();
  // Back to a car that drives (the traffic car's reset): not wrecked, nothing ahead.
  void Repair();
  // The sensor of the car that `body` is, where cars keep it; null for a body without one.
  static CarArtificialIntelligence* sensorOf(const eng::SceneObject& body);

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onTriggerStay(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

 private:
  CarArtificialIntelligence* carAhead(const eng::Collider& other) const;
};
