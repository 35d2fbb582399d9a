/*
 * Turns a one-finger drag into a yaw spin that fades out. Each update adds the drag to the spin,
 * shrinks the spin, and only then applies what is left to the camera's y angle.
 */
#include "core/camera_controller.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

void CameraController::describe(eng::TypeBuilder& t) {
  t.field("_lerpRate", &CameraController::_lerpRate)
      .range(0, 1)
      .field("autoRotationSpeed", &CameraController::autoRotationSpeed)
      .state("_xRotation", &CameraController::_xRotation)
      .state("_yYRotation", &CameraController::_yYRotation)
      .state("inTouch", &CameraController::inTouch);
}

void CameraController::Rotate(float x, float y) {
  _xRotation += x;
  _yYRotation += y;
}

void CameraController::onUpdate() {
  const eng::Input& in = engine().system<eng::Input>();
  if (in.touchCount() == 1 && in.touches().front().phase == eng::TouchPhase::Moved) {
    const eng::Vec2 d = in.touches().front().deltaPosition;
    Rotate(d.x, d.y);
  }
  // At a rate of 0.1, a spin of 10 becomes 9 and turns the camera by 9, then by 8.1 in the next
  // frame. A rate of 1 leaves nothing to turn by.
  _xRotation += (0 - _xRotation) * _lerpRate;
  _yYRotation = 0;
  eng::Vec3 angles = transform().eulerAngles();
  angles.y += _xRotation;
  transform().setEulerAngles(angles);
}
