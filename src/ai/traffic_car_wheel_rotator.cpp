/*
 * Describes a component to the scene system and turns its wheels while powered; the turn scales
 * with frame time, so the frame rate does not change the speed.
 */
#include "ai/traffic_car_wheel_rotator.h"

#include "platform/core/engine.h"

void TrafficCarWheelRotator::describe(eng::TypeBuilder& t) {
  t.field("Wheels", &TrafficCarWheelRotator::Wheels)
      .rule("Wheels", &TrafficCarWheelRotator::wheelsFault)
      .field("CarWheelSpeed", &TrafficCarWheelRotator::CarWheelSpeed)
      .field("WheelStop", &TrafficCarWheelRotator::WheelStop)
      .op("ToggleWheelPower", &TrafficCarWheelRotator::ToggleWheelPower);
}

// An empty string means no fault, and an empty list passes too.
std::string TrafficCarWheelRotator::wheelsFault() const {
  if (Wheels.empty() || Wheels.size() == 4) return "";
  return std::to_string(Wheels.size()) + " wheels given; a traffic car turns exactly four";
}

void TrafficCarWheelRotator::onUpdate() {
  if (WheelStop) return;
  // 540 degrees/s over a 0.02 s frame gives 10.8 degrees.
  const float turn = CarWheelSpeed * engine().time().frameDelta();
  for (const eng::ObjectRef& w : Wheels)
    if (eng::SceneObject* wheel = w.get()) wheel->transform().rotate(eng::Vec3(turn, 0, 0));
}
