/*
 * Swaps two camera rigs, and the control objects that go with them, by setting their objects
 * active or inactive. showVehicle and showPlayer aim the rig they turn on, turn the other off and
 * pass the matching flag to showControls. Both also set started_, so an onStart that comes later
 * returns at once and leaves their choice alone. An unset rig or control is skipped.
 */
#include "platform/vehicles/camera_switch.h"

#include "platform/core/scene_object.h"
#include "platform/media/camera.h"
#include "platform/vehicles/vehicle_camera.h"

namespace eng {

void CameraSwitch::describe(TypeBuilder& t) {
  t.field("vehicleCamera", &CameraSwitch::vehicleCamera)
      .field("playerCamera", &CameraSwitch::playerCamera)
      .field("vehicleControls", &CameraSwitch::vehicleControls)
      .field("playerControls", &CameraSwitch::playerControls)
      .state("vehicleCameraEnabled", &CameraSwitch::vehicleCameraEnabled);
}

void CameraSwitch::onStart() {
  // A switch made by the enter sequence before this start stands.
  if (started_) return;
  started_ = true;
  if (VehicleCamera* v = vehicleCamera.get()) v->object().setActive(false);
  if (FollowCamera* p = playerCamera.get()) p->object().setActive(true);
  showControls(false);
}

void CameraSwitch::showControls(bool driving) {
  for (ObjectRef& o : vehicleControls)
    if (SceneObject* s = o.get()) s->setActive(driving);
  for (ObjectRef& o : playerControls)
    if (SceneObject* s = o.get()) s->setActive(!driving);
}

void CameraSwitch::showVehicle(SceneObject& vehicle) {
  started_ = true;
  if (VehicleCamera* v = vehicleCamera.get()) {
    v->setTarget(&vehicle);
    v->object().setActive(true);
  }
  if (FollowCamera* p = playerCamera.get()) p->object().setActive(false);
  showControls(true);
}

void CameraSwitch::showPlayer(SceneObject& character) {
  started_ = true;
  if (FollowCamera* p = playerCamera.get()) {
    // FollowCamera::setTarget forgets the old placement, so the rig jumps to the character on its
    // next late update instead of gliding there.
    p->setTarget(&character);
    p->object().setActive(true);
  }
  if (VehicleCamera* v = vehicleCamera.get()) v->object().setActive(false);
  showControls(false);
}

bool CameraSwitch::vehicleCameraEnabled() const {
  const VehicleCamera* v = vehicleCamera.get();
  if (!v || !v->object().activeInHierarchy()) return false;
  const Camera* c = v->object().getComponent<Camera>();
  // A rig without a Camera component is judged by its object alone.
  return !c || c->enabled();
}

SceneObject* CameraSwitch::vehicleCameraTarget() const {
  const VehicleCamera* v = vehicleCamera.get();
  return v ? v->target.get() : nullptr;
}

}  // namespace eng
