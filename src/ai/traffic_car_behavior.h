#pragma once
// The waypoint traffic car's behaviour switches: DeactivateCar takes the car out of the traffic
// quietly (its health's DeadWithoutExplosion, then its object off), for scene events that clear a
// road. Randomizer is drawn (0 to 2) at the first update; RobotMaterialColor and Hostile are kept
// for the scenes and read by nothing.
// Scene fields: RobotMaterialColor, Hostile (true). State: Randomizer.
// Operations: DeactivateCar. Hooks: onStart.
#include "platform/core/component.h"

class TrafficCarBehavior : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  int Randomizer = 0;
  eng::Color RobotMaterialColor;
  bool Hostile = true;

  void DeactivateCar();

 protected:
  void onStart() override;
};
