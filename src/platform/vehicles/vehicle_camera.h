#pragma once
// The city driving kit's vehicle camera: a follow rig with a list of views (near, far, high...)
// that the player steps through; `cameraSwitch` is the view shown. Choosing a view copies its
// distance, height and look height into the rig, and its field of view into the Camera on the
// same object (when the view gives one above 0).
//
// Hooks: onEnable (shows the current view), onLateUpdate (the rig).
// Scene fields: those of FollowCamera, views (list of VehicleCameraView), cameraSwitch (written
// through SetView).
// Operations: NextView, SetView(int).
#include <vector>

#include "platform/vehicles/follow_camera.h"

namespace eng {

struct VehicleCameraView {
  float distance = 7;
  float height = 2.8f;
  float lookHeight = 1.3f;
  float fieldOfView = 0;  // degrees; 0 leaves the camera's as it is
  static void describe(RecordBuilder<VehicleCameraView>& b);
};

class VehicleCamera : public FollowCamera {
 public:
  static void describe(TypeBuilder& t);

  std::vector<VehicleCameraView> views;
  int cameraSwitch = 0;

  void NextView();
  // Out-of-range views wrap round the list.
  void SetView(int index);

 protected:
  void onEnable() override;
};

}  // namespace eng
