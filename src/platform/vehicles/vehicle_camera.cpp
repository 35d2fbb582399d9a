#include "platform/vehicles/vehicle_camera.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/media/camera.h"
#include "platform/physics/rigidbody.h"

namespace eng {

void VehicleCameraView::describe(RecordBuilder<VehicleCameraView>& b) {
  b.field("distance", &VehicleCameraView::distance)
      .field("height", &VehicleCameraView::height)
      .field("lookHeight", &VehicleCameraView::lookHeight)
      .field("fieldOfView", &VehicleCameraView::fieldOfView);
}

void VehicleCamera::describe(TypeBuilder& t) {
  FollowCamera::describe(t);
  t.field("views", &VehicleCamera::views)
      .field("cameraSwitch", &VehicleCamera::cameraSwitch, &VehicleCamera::SetView)
      .field("lookBackWhileReversing", &VehicleCamera::lookBackWhileReversing)
      .op("NextView", &VehicleCamera::NextView)
      .op("SetView", &VehicleCamera::SetView)
      .op("LookBack", &VehicleCamera::LookBack)
      .state("lookingBack", &VehicleCamera::lookingBack);
}

void VehicleCamera::LookBack(bool held) {
  held_ = held;
}

void VehicleCamera::NextView() {
  SetView(cameraSwitch + 1);
}

void VehicleCamera::SetView(int index) {
  if (views.empty()) {
    cameraSwitch = 0;
    return;
  }
  const int n = static_cast<int>(views.size());
  cameraSwitch = ((index % n) + n) % n;
  const VehicleCameraView& v = views[static_cast<size_t>(cameraSwitch)];
  distance = v.distance;
  height = v.height;
  lookHeight = v.lookHeight;
  if (v.fieldOfView > 0)
    if (Camera* c = object().getComponent<Camera>()) c->fieldOfView = v.fieldOfView;
}

void VehicleCamera::onEnable() {
  FollowCamera::onEnable();
  SetView(cameraSwitch);
  reversing_ = false;
  backFor_ = 0;
}

void VehicleCamera::onLateUpdate() {
  const SceneObject* t = target.get();
  if (t != followed_) {
    followed_ = t;
    reversing_ = false;
    backFor_ = 0;
  }
  const Rigidbody* body = t ? t->getComponent<Rigidbody>() : nullptr;
  if (body && lookBackWhileReversing) {
    const float along = glm::dot(body->velocity(), t->transform().forward());
    if (along < -kReverseSpeed) {
      backFor_ += engine().time().frameDelta();
      if (backFor_ >= kReverseTime) reversing_ = true;
    } else {
      backFor_ = 0;
      if (along > kReverseSpeed) reversing_ = false;
    }
  } else {
    reversing_ = false;
    backFor_ = 0;
  }
  headingOffset_ = lookingBack() ? 180.0f : 0.0f;
  FollowCamera::onLateUpdate();
}

}  // namespace eng
