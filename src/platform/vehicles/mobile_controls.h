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
  explicit MobileControls(Engine&) {}
  MobileControllerType controllerType = MobileControllerType::TouchScreen;
};

}  // namespace eng
