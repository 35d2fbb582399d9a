#pragma once
// The city driving kit's camera switch: the vehicle camera is on exactly while the player
// drives, with the driven vehicle as its target; otherwise the on-foot camera is on, with the
// character as its target. "On" is the camera rig's object being active.
//
// The enter and exit sequence switches it when the character is seated and when the exit has
// finished. At start it shows whatever the player camera's target is, on foot.
//
// The on-screen controls of a scene without a HUD of its own go with the cameras: the objects
// in vehicleControls are shown exactly while the vehicle camera is, those in playerControls while
// the on-foot camera is. A scene whose HUD switches its own sets leaves both lists empty.
//
// Hooks: onStart.
// Scene fields: vehicleCamera, playerCamera (FollowCamera rigs, a VehicleCamera for the first),
// vehicleControls, playerControls (objects, optional).
// State: vehicleCameraEnabled.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {

class FollowCamera;
class VehicleCamera;

class CameraSwitch : public Component {
 public:
  static void describe(TypeBuilder& t);

  Ref<VehicleCamera> vehicleCamera;
  Ref<FollowCamera> playerCamera;
  std::vector<ObjectRef> vehicleControls;
  std::vector<ObjectRef> playerControls;

  void showVehicle(SceneObject& vehicle);
  void showPlayer(SceneObject& character);
  bool vehicleCameraEnabled() const;
  // The vehicle camera's target (the vehicle driven), or null.
  SceneObject* vehicleCameraTarget() const;

 protected:
  void onStart() override;

 private:
  void showControls(bool driving);

  bool started_ = false;
};

}  // namespace eng
