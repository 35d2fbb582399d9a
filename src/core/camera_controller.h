#pragma once
// Turns a camera by dragging: a drag adds to the spin (Rotate), and each frame the spin eases
// back to nothing (lerp toward 0 by _lerpRate) while the camera's yaw grows by it, so a flick
// spins the camera and the spin dies away.
//
// The drag comes from the input model: the engine has no mouse event, and the front end turns
// the mouse into touch 0, so a single moving touch (finger or mouse) is what Rotate hears.
//
// Scene fields: _lerpRate (0.1, within 0..1), autoRotationSpeed (10; kept, not read).
// State: _xRotation, _yYRotation, inTouch (kept, not read).
// Hooks: onUpdate.
#include "platform/core/component.h"

class CameraController : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  float _lerpRate = 0.1f;
  float _xRotation = 0;
  float _yYRotation = 0;
  float autoRotationSpeed = 10;
  bool inTouch = false;

  // The drag handler: screen movement across and up.
  void Rotate(float x, float y);

 protected:
  void onUpdate() override;
};
