/*
 * Adds a light and sound alarm to a counted collision by overriding hit(), which the base class
 * calls after its own checks.
 */
#include "parking/collision_item_car.h"

#include "parking/parking_manager.h"

#include "platform/core/scene_object.h"
#include "platform/media/audio.h"

void CollisionItemCar::describe(eng::TypeBuilder& t) {
  t.field("AlarmDelay", &CollisionItemCar::AlarmDelay)
      .atLeast(0)
      .state("triggerManager", &CollisionItemCar::triggerManager)
      .state("CanCollid", &CollisionItemCar::CanCollid)
      .state("AlarmLights", &CollisionItemCar::AlarmLights)
      .state("alarmOn", &CollisionItemCar::alarmOn);
}

void CollisionItemCar::onCreate() {
  // The base finds the manager; without it triggerManager stays empty and hits are ignored.
  CollisionItem::onCreate();
  AlarmLights.clear();
  for (eng::Light* light : object().getComponentsInChildren<eng::Light>(true))
    AlarmLights.push_back(light);
}

void CollisionItemCar::hit() {
  // alarmOn is not cleared here, so a later hit cannot start a second loop flipping the same
  // lights.
  if (!alarmOn) {
    alarmOn = true;
    startSequence(alarm());
  }
  if (auto* own = object().getComponent<eng::AudioSource>()) own->play();
}

eng::Sequence<> CollisionItemCar::alarm() {
  for (;;) {
    for (const eng::Ref<eng::Light>& light : AlarmLights)
      if (eng::Light* l = light.get()) l->setEnabled(!l->enabled());
    co_await eng::wait::seconds(AlarmDelay);
  }
}
