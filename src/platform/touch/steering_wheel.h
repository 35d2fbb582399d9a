#pragma once
// An on-screen steering wheel: a finger that comes down on its rectangle grabs it, and turning
// the finger round the wheel's centre turns the wheel with it, up to maxAngle degrees either
// way. value() is the turn as a steer, clamped to -1 (left) .. 1 (right). Let go, the wheel
// returns to the middle at returnSpeed degrees per second (game time).
//
// It reads the input model's touches, so a scenario's `touch` commands and a finger turn it
// alike. A turn clockwise on the screen steers right. wheelImage (optional) is turned to show
// the angle.
//
// Hooks: onUpdate, onDisable (lets go).
// Scene fields: maxAngle, returnSpeed, wheelImage.
// State: value, angle, held.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/touch/touch_area.h"

namespace eng {

class SteeringWheel : public Component {
 public:
  static void describe(TypeBuilder& t);

  float maxAngle = 180;
  float returnSpeed = 360;
  ObjectRef wheelImage;

  float value() const;
  float angle() const { return angle_; }
  bool held() const { return finger_.held(); }

 protected:
  void onUpdate() override;
  void onDisable() override;

 private:
  bool fingerAngle(const Vec2& screen, float& degrees) const;

  HeldTouch finger_;
  float angle_ = 0;
  float lastFinger_ = 0;
  bool fingerKnown_ = false;
};

}  // namespace eng
