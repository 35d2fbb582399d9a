#pragma once
// The mobile car-controller kit's controller-type setting, one per engine
// (engine.system<MobileControls>()), so the choice made in a menu holds in the scene loaded
// after it: steer by tilting the device (Gyro), by the on-screen wheel (SteeringWheel) or by
// the on-screen left and right buttons (TouchScreen, the default).
#include "platform/core/system.h"

namespace eng {

class Engine;

enum class MobileControllerType { Gyro = 0, SteeringWheel = 1, TouchScreen = 2 };

class MobileControls : public System {
 public:
  // The app's saved choices (below), applied to each engine's controls as they are made.
  using Source = void (*)(MobileControls&);
  static Source& source() {
    static Source s = nullptr;
    return s;
  }
  explicit MobileControls(Engine&) {
    if (source()) source()(*this);
  }
  MobileControllerType controllerType = MobileControllerType::TouchScreen;
  // The player's tilt and pedal choices: the sideways reading (g) held as straight ahead, a dead
  // zone (a share of full lock within which the tilt steers straight; past it the rest of the
  // way is the whole range, 0 to 0.5) and auto-accelerate (full throttle unless braking, on the
  // handbrake or reversing). The plain values drive as the kit always did.
  float tiltZero = 0;
  float tiltDeadZone = 0;
  bool autoAccelerate = false;
};

}  // namespace eng
