#pragma once
// The city driving kit's vehicle camera: a follow rig with a list of views (near, far, high...)
// that the player steps through; `cameraSwitch` is the view shown. Choosing a view copies its
// distance, height and look height into the rig, and its field of view into the Camera on the
// same object (when the view gives one above 0).
//
// Looking back: the view turns round to look back over the vehicle while the player holds
// LookBack(true) (a held key: the manager's lookBackKey), and, with lookBackWhileReversing, while
// the vehicle it follows drives backwards: from when it has gone back faster than kReverseSpeed
// for kReverseTime, until it goes forwards faster than that (a standstill between keeps the
// view, so a driver backing up in steps keeps seeing where he backs to). It swings round at the
// rig's rotationDamping.
//
// The player's framing (CameraFraming) goes over every view of every vehicle camera: the view's
// distance and height scaled, its field of view widened or narrowed, so a player who likes the
// camera farther keeps it so in every vehicle and view. The app names where it comes from
// (setFramingSource, once for the process); it is read when a view is shown, and applyFraming
// shows it again at once. The plain framing (1, 1, 0) leaves every view as its data says.
//
// Hooks: onEnable (shows the current view), onLateUpdate (the rig).
// Scene fields: those of FollowCamera, views (list of VehicleCameraView), cameraSwitch (written
// through SetView), lookBackWhileReversing.
// Operations: NextView, SetView(int), LookBack(bool).
// State: lookingBack.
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

struct CameraFraming {
  float distanceScale = 1;
  float heightScale = 1;
  float fieldOfViewOffset = 0;  // degrees
  bool plain() const { return distanceScale == 1 && heightScale == 1 && fieldOfViewOffset == 0; }
};

class VehicleCamera : public FollowCamera {
 public:
  using FramingSource = CameraFraming (*)();
  static void setFramingSource(FramingSource source);
  static FramingSource framingSource();
  static CameraFraming framing();
  // Shows the current view again under the framing now in force.
  void applyFraming();

  // A vehicle turns faster than a walker: its view comes round after it quicker than an on-foot
  // rig's, so what the driver turns towards is on the screen before he reaches it.
  VehicleCamera() { rotationDamping = 7; }
  static void describe(TypeBuilder& t);

  std::vector<VehicleCameraView> views;
  int cameraSwitch = 0;
  bool lookBackWhileReversing = true;

  static constexpr float kReverseSpeed = 0.8f;  // m/s, about 3 km/h
  static constexpr float kReverseTime = 0.25f;  // seconds going back before the view turns

  void NextView();
  // Out-of-range views wrap round the list.
  void SetView(int index);
  void LookBack(bool held);
  bool lookingBack() const { return held_ || reversing_; }

 protected:
  void onEnable() override;
  void onLateUpdate() override;

 private:
  void frame();

  bool held_ = false;
  // The view's own distance, height and field of view, while a framing is on them.
  bool framed_ = false;
  bool fieldOfViewFramed_ = false;
  float baseDistance_ = 0, baseHeight_ = 0, baseFieldOfView_ = 0;
  bool reversing_ = false;
  float backFor_ = 0;
  const SceneObject* followed_ = nullptr;
};

}  // namespace eng
