#pragma once
// The mobile car-controller kit's car controller: drives the VehicleController on its object
// from the on-screen pedals and the steering chosen by the controller-type setting
// (MobileControls): the device's tilt (sideways reading in g times tiltSensitivity), the
// on-screen SteeringWheel, or the left and right buttons. The input model's pedal and steering
// axes and handbrake key work alongside, for a keyboard.
//
// While controlEnabled is false it holds the vehicle with the handbrake and takes no input
// (a cutscene takes control away). GroundCheck puts the vehicle back on its wheels: upright, on
// the ground below it (or where it is, with none below), at rest.
//
// When enabled it marks an empty vehicle (status EmptyOff) as the player's, once; an empty tank
// marking it EmptyOff later stands.
//
// Hooks: onEnable, onDisable (hands the vehicle back), onFixedUpdate.
// Scene fields: controlEnabled, steeringWheel, tiltSensitivity, steerAxis, pedalAxis,
// handbrakeKey.
// State: steering.
// Operations: Throttle(bool), Brake(bool), SteerLeft(bool), SteerRight(bool), Handbrake(bool),
// SetControlEnabled(bool), GroundCheck.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {

class SteeringWheel;
class VehicleController;

class MobileCarController : public Component {
 public:
  static void describe(TypeBuilder& t);

  bool controlEnabled = true;
  Ref<SteeringWheel> steeringWheel;
  float tiltSensitivity = 2.5f;
  std::string steerAxis = "Horizontal";
  std::string pedalAxis = "Vertical";
  std::string handbrakeKey = "Handbrake";

  void Throttle(bool pressed) { throttle_ = pressed; }
  void Brake(bool pressed) { brake_ = pressed; }
  void SteerLeft(bool pressed) { left_ = pressed; }
  void SteerRight(bool pressed) { right_ = pressed; }
  void Handbrake(bool pressed) { handbrake_ = pressed; }
  void SetControlEnabled(bool on) { controlEnabled = on; }
  void GroundCheck();

  // The steer the current controller type gives now, -1..1.
  float steering() const;
  VehicleController* vehicle() const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onFixedUpdate() override;

 private:
  mutable Ref<VehicleController> vehicle_;
  bool throttle_ = false, brake_ = false, left_ = false, right_ = false, handbrake_ = false;
};

}  // namespace eng
