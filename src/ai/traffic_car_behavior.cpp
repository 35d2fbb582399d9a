/*
 * Draws a variant number at the start and offers a quiet way to take the car off the road.
 */
#include "ai/traffic_car_behavior.h"

#include "ai/ai_player.h"
#include "ai/traffic_car_health.h"
#include "platform/core/scene_object.h"

void TrafficCarBehavior::describe(eng::TypeBuilder& t) {
  t.field("RobotMaterialColor", &TrafficCarBehavior::RobotMaterialColor)
      .field("Hostile", &TrafficCarBehavior::Hostile)
      .state("Randomizer", &TrafficCarBehavior::Randomizer)
      .op("DeactivateCar", &TrafficCarBehavior::DeactivateCar);
}

void TrafficCarBehavior::onStart() {
  Randomizer = aiRandom(aiStreamOf(object())).range(0, 3);
}

void TrafficCarBehavior::DeactivateCar() {
  // The health goes first, so the loss is reported while the object is still on; a car without one
  // is just switched off.
  if (auto* health = object().getComponent<TrafficCarHealth>()) health->DeadWithoutExplosion();
  object().setActive(false);
}
