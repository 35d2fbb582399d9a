#pragma once
// What VehicleController and its wheels module hand each other every fixed step: the commands
// the controller worked out (before the step) and what the wheels found (after it). Plain data,
// Bullet-free, owned by the controller.
#include <vector>

namespace eng {

struct WheelCommand {
  float engineForce = 0;   // N along the wheel's heading; a wheel with a force is not braked
  float brakeForce = 0;    // N the brake may hold against the wheel's roll
  float steering = 0;      // radians about the vehicle's up axis, positive to the right
  float frictionSlip = 1;  // grip: the tyre's friction against the load it carries
};

struct WheelReading {
  bool contact = false;
  float suspensionLength = 0;  // m, connection point to wheel centre
  float rotation = 0;          // radians the wheel has turned about its axle
};

struct VehicleIO {
  std::vector<WheelCommand> commands;
  std::vector<WheelReading> readings;
  float dragCoefficient = 0;  // N per (m/s)^2, against the chassis's motion
  bool wake = false;          // the pedals or the wheel are worked: the chassis must not sleep
  bool driven = false;        // someone sits at the wheel: a chassis at rest stays awake
};

}  // namespace eng
