/*
 * Adds a small turn to a vehicle each frame, scaled by frame time so the speed doesn't depend on
 * the frame rate.
 */
#include "garage/car_rotate.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

void CarRotate::describe(eng::TypeBuilder& t) {
  t.field("rotateSpeed", &CarRotate::rotateSpeed).field("car", &CarRotate::car);
}

void CarRotate::onUpdate() {
  eng::SceneObject* turned = car.get();
  if (!turned) return;
  eng::Transform& t = turned->transform();
  const float degrees = rotateSpeed * engine().time().delta();
  // Multiplying on the right turns about the vehicle's own axis; on the left it would be the
  // parent's.
  t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), eng::Vec3(0, 1, 0)));
}
