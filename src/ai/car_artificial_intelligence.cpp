/*
 * Halts and releases a waypoint car through its controller and wheel rotator, for two causes: the
 * player's distance, measured here each frame, and OtherCarDetected, which another car's sensor
 * writes. The trigger hooks therefore work on the other car's flag, and that car acts on it in its
 * own onUpdate. Stop remembers that the halt has been carried out, so the controller, wheels and
 * lights are touched only when the state changes.
 */
#include "ai/car_artificial_intelligence.h"

#include "ai/ai_player.h"
#include "ai/character_navigation_controller.h"
#include "ai/traffic_car_wheel_rotator.h"
#include "base/show_object.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

void CarArtificialIntelligence::describe(eng::TypeBuilder& t) {
  t.field("StoppingDistance", &CarArtificialIntelligence::StoppingDistance)
      .atLeast(0)
      .field("BrakeLights", &CarArtificialIntelligence::BrakeLights)
      .state("Controller", &CarArtificialIntelligence::Controller)
      .state("WheelController", &CarArtificialIntelligence::WheelController)
      .state("Stop", &CarArtificialIntelligence::Stop)
      .state("OtherCarDetected", &CarArtificialIntelligence::OtherCarDetected)
      .state("IsWrecked", &CarArtificialIntelligence::IsWrecked)
      .state("Randomizer", &CarArtificialIntelligence::Randomizer)
      .op("TurnOffRadar", &CarArtificialIntelligence::TurnOffRadar);
}

// The search starts at the object above the sensor; without a parent both references stay empty
// and onUpdate skips them.
void CarArtificialIntelligence::onCreate() {
  const eng::SceneObject* car = object().parent();
  if (!car) return;
  Controller = car->getComponentInParent<CharacterNavigationController>();
  WheelController = car->getComponentInParent<TrafficCarWheelRotator>();
}

void CarArtificialIntelligence::onStart() {
  Randomizer = aiRandom(aiStreamOf(object())).range(0, 2);
}

void CarArtificialIntelligence::onUpdate() {
  const float d = distanceToPlayer(transform().position());
  const bool forPlayer = d < StoppingDistance;
  CharacterNavigationController* controller = Controller.get();
  TrafficCarWheelRotator* wheels = WheelController.get();
  if (forPlayer || OtherCarDetected) {
    // Brakes restarts the slow-start count, so it is called once per halt. The cause is judged
    // only on that frame.
    if (Stop) return;
    if (controller) {
      controller->Brakes();
      controller->HurdleAhead = true;
    }
    if (wheels) wheels->ToggleWheelPower(false);
    Stop = true;
    if (forPlayer) {
      Randomizer = 1 - Randomizer;
      showObject(BrakeLights, true);
    }
  } else if (Stop) {
    if (controller) controller->HurdleAhead = false;
    showObject(BrakeLights, false);
    if (wheels && controller && controller->EngineRunning) wheels->ToggleWheelPower(true);
    Stop = false;
  }
}

// With Stop cleared here, onUpdate finds nothing to release, so HurdleAhead and the wheels stay as
// they were until a new halt.
void CarArtificialIntelligence::TurnOffRadar() {
  Stop = false;
  OtherCarDetected = false;
  IsWrecked = true;
}

void CarArtificialIntelligence::Repair() {
  Stop = false;
  OtherCarDetected = false;
  IsWrecked = false;
}

CarArtificialIntelligence* CarArtificialIntelligence::sensorOf(const eng::SceneObject& body) {
  const auto& children = body.children();
  if (children.size() <= kSensorChild) return nullptr;
  return children[kSensorChild]->getComponent<CarArtificialIntelligence>();
}

CarArtificialIntelligence* CarArtificialIntelligence::carAhead(const eng::Collider& other) const {
  if (other.isTrigger()) return nullptr;
  const eng::SceneObject& body = other.bodyObject();
  // The sensor's own car is left out, or it would report itself as the car behind and halt for
  // itself.
  if (!body.compareTag("TrafficCar") || object().isDescendantOf(&body)) return nullptr;
  CarArtificialIntelligence* sensor = sensorOf(body);
  return sensor == this ? nullptr : sensor;
}

void CarArtificialIntelligence::onTriggerStay(eng::Collider& other) {
  CarArtificialIntelligence* behind = carAhead(other);
  if (!behind) return;
  if (IsWrecked) {
    // Cleared before the sensor goes off: a collider switched off gives no exit, and the car
    // behind would stay halted.
    behind->OtherCarDetected = false;
    object().setActive(false);
    return;
  }
  behind->OtherCarDetected = true;
}

void CarArtificialIntelligence::onTriggerExit(eng::Collider& other) {
  if (CarArtificialIntelligence* behind = carAhead(other)) behind->OtherCarDetected = false;
}
