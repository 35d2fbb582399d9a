/*
 * Steps a follow camera through a list of views. NextView and onEnable both go through SetView,
 * which stores the wrapped index and copies the chosen view into the rig fields inherited from
 * FollowCamera.
 */
#include "platform/vehicles/vehicle_camera.h"

#include "platform/core/scene_object.h"
#include "platform/media/camera.h"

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
      .op("NextView", &VehicleCamera::NextView)
      .op("SetView", &VehicleCamera::SetView);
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
  // The second modulo handles negative indexes: with three views, -1 gives -1, then 2, and stays
  // 2, while 3 gives 0. The empty list is dealt with above because n must not be 0 here.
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
}

}  // namespace eng
