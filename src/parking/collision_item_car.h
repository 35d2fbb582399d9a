#pragma once
// A parked car of a bay level: a CollisionItem whose counted hit also starts its alarm (every
// light on it and under it switched on and off, AlarmDelay seconds of game time apart, until the
// scene goes) and plays the audio source on the car itself.
//
// Hooks: onCreate (the lights are collected), onCollisionEnter.
// Scene fields: AlarmDelay (0.5). State: AlarmLights, alarmOn.
#include <vector>

#include "parking/collision_item.h"
#include "platform/media/light.h"

class CollisionItemCar : public CollisionItem {
 public:
  static void describe(eng::TypeBuilder& t);

  std::vector<eng::Ref<eng::Light>> AlarmLights;
  float AlarmDelay = 0.5f;
  bool alarmOn = false;

 protected:
  void onCreate() override;
  void hit() override;

 private:
  eng::Sequence<> alarm();
};
