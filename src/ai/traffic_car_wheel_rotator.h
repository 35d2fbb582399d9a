#pragma once
// Turns the four wheels of a waypoint car while it has power: each frame, unless WheelStop, each
// wheel turns about its local X axis by CarWheelSpeed x frame time degrees. The car's sensor cuts
// the power when the car stops (ToggleWheelPower).
// Scene fields: Wheels (exactly four objects), CarWheelSpeed (degrees/s, 540), WheelStop (false).
// Operations: ToggleWheelPower(bool). Hooks: onUpdate.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class TrafficCarWheelRotator : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  std::vector<eng::ObjectRef> Wheels;
  float CarWheelSpeed = 540;
  bool WheelStop = false;

  void ToggleWheelPower(bool on) { WheelStop = !on; }

 protected:
  void onUpdate() override;

 private:
  std::string wheelsFault() const;
};
