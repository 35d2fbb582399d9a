/*
 * Copies the chosen view into the follow rig, lays the player's framing over it and turns the rig
 * round when looking back. SetView writes the view's plain values and then calls frame(), which
 * remembers them as the base before scaling, so a change of framing starts from the base and not
 * from scaled numbers. onLateUpdate works out the reversing state and sets the heading offset
 * before the base class moves the camera.
 */
#include "platform/vehicles/vehicle_camera.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/media/camera.h"
#include "platform/physics/rigidbody.h"

namespace eng {

namespace {
// Shared by all vehicle cameras in the process; while null, framing() returns the plain framing.
VehicleCamera::FramingSource theFramingSource = nullptr;
}  // namespace

void VehicleCamera::setFramingSource(FramingSource source) {
  theFramingSource = source;
}

VehicleCamera::FramingSource VehicleCamera::framingSource() {
  return theFramingSource;
}

CameraFraming VehicleCamera::framing() {
  return theFramingSource ? theFramingSource() : CameraFraming{};
}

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
  // With no views the rig keeps its own distance and height, and the framing still applies to
  // them.
  if (views.empty()) {
    cameraSwitch = 0;
    frame();
    return;
  }
  const int n = static_cast<int>(views.size());
  // The second modulo handles negative indices: with 3 views, -1 gives (-1 + 3) % 3 = 2, and 3
  // gives 0.
  cameraSwitch = ((index % n) + n) % n;
  const VehicleCameraView& v = views[static_cast<size_t>(cameraSwitch)];
  distance = v.distance;
  height = v.height;
  lookHeight = v.lookHeight;
  if (v.fieldOfView > 0)
    if (Camera* c = object().getComponent<Camera>()) {
      c->fieldOfView = v.fieldOfView;
      // Cleared only when the view supplied its own field of view. Otherwise the camera may still
      // hold a framed value, which must not be taken as the base.
      fieldOfViewFramed_ = false;
    }
  // The rig now holds unscaled values, so frame() has to take them as the new base.
  framed_ = false;
  frame();
}

void VehicleCamera::applyFraming() {
  if (views.empty())
    frame();
  else
    SetView(cameraSwitch);
}

void VehicleCamera::frame() {
  // The view's own values are what the rig holds while no framing is on it; a framing scales
  // those, and going back to the plain framing puts them back. A view without a field of view
  // of its own keeps the camera's, so that is remembered apart: framed once, not again.
  Camera* c = object().getComponent<Camera>();
  const CameraFraming f = framing();
  if (!f.plain()) {
    // Taking the base only once stops the scale from compounding: distance 7 at 1.2 stays 8.4 when
    // framed again, instead of growing to 10.08.
    if (!framed_) {
      baseDistance_ = distance;
      baseHeight_ = height;
    }
    if (!fieldOfViewFramed_ && c) baseFieldOfView_ = c->fieldOfView;
  }
  // Also runs when the framing has just turned plain: the scales are then 1, which restores the
  // base values.
  if (framed_ || !f.plain()) {
    distance = baseDistance_ * f.distanceScale;
    height = baseHeight_ * f.heightScale;
  }
  if (c && (fieldOfViewFramed_ || !f.plain()))
    c->fieldOfView = std::clamp(baseFieldOfView_ + f.fieldOfViewOffset, 1.0f, 179.0f);
  framed_ = !f.plain();
  fieldOfViewFramed_ = c && !f.plain();
}

void VehicleCamera::onEnable() {
  FollowCamera::onEnable();
  SetView(cameraSwitch);
  reversing_ = false;
  backFor_ = 0;
}

void VehicleCamera::onLateUpdate() {
  const SceneObject* t = target.get();
  // A newly followed vehicle starts facing forwards, without the last one's reversing state or
  // timer.
  if (t != followed_) {
    followed_ = t;
    reversing_ = false;
    backFor_ = 0;
  }
  const Rigidbody* body = t ? t->getComponent<Rigidbody>() : nullptr;
  if (body && lookBackWhileReversing) {
    // Signed speed along the vehicle's nose, negative when it rolls backwards; sideways sliding
    // adds nothing.
    const float along = glm::dot(body->velocity(), t->transform().forward());
    if (along < -kReverseSpeed) {
      backFor_ += engine().time().frameDelta();
      if (backFor_ >= kReverseTime) reversing_ = true;
    } else {
      // Slower than kReverseSpeed backwards restarts the timer but leaves reversing_ alone, so the
      // view does not flick round at a halt. Only clear forward speed turns it back.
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
