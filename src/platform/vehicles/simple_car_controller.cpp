/*
 * Translates a single Move call into a DriverInput for the VehicleController on the same object,
 * and gives access to the back lights' material.
 */
#include "platform/vehicles/simple_car_controller.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/media/audio.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_drive_status.h"

namespace eng {

void SimpleCarController::describe(TypeBuilder& t) {
  t.field("reverseAlarm", &SimpleCarController::reverseAlarm)
      .field("brakeSound", &SimpleCarController::brakeSound)
      .field("backLights", &SimpleCarController::backLights)
      .field("backLightRenderer", &SimpleCarController::backLightRenderer);
}

VehicleController* SimpleCarController::vehicle() const {
  if (!vehicle_) vehicle_ = object().getComponent<VehicleController>();
  return vehicle_.get();
}

void SimpleCarController::onEnable() {
  claimForPlayer(object());
}

MaterialPtr SimpleCarController::backLightMaterial() const {
  const Renderer* r = backLightRenderer.get();
  return r ? r->material() : nullptr;
}

void SimpleCarController::Move(float steer, float throttle, float footBrake, float handBrake,
                               bool reverse) {
  VehicleController* v = vehicle();
  if (!v) return;
  // Starts from a fresh input, so nothing carries over from the previous call.
  DriverInput in;
  in.steer = std::clamp(steer, -1.0f, 1.0f);
  in.throttle = std::clamp(throttle, 0.0f, 1.0f);
  // The sign of footBrake picks the action: 0.4 brakes at 0.4, while -0.4 drives backwards at 0.4
  // if reverse is set and otherwise does nothing.
  if (footBrake > 0) in.footBrake = std::min(footBrake, 1.0f);
  if (footBrake < 0 && reverse) in.reverse = std::min(-footBrake, 1.0f);
  in.handbrake = handBrake > 0;
  v->setDriverInput(in);
}

}  // namespace eng
