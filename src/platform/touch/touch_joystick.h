#pragma once
// An on-screen stick: a finger that comes down on its rectangle takes it, and the finger's offset
// from the rectangle's centre, over `radius` canvas units (half the rectangle's smaller side when
// 0), is the stick's position, at most 1 long. Within deadZone it reads 0.
//
// It stands in for the device's stick: while held it writes its position into the input model's
// axes (horizontalAxis, verticalAxis) whenever it changes, and 0 on both when let go, so whatever
// reads those axes (the character, the vehicle kit) is driven by it as by keys or a scenario's
// `axis`. knob (optional) is moved to show the position: a knob with a RectLayout by its
// anchored position, from where it rests, any other by its local position.
//
// Hooks: onUpdate, onDisable (lets go).
// Scene fields: horizontalAxis, verticalAxis, radius, deadZone, knob.
// State: value, held.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/touch/touch_area.h"

namespace eng {

class TouchJoystick : public Component {
 public:
  static void describe(TypeBuilder& t);

  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  float radius = 0;
  float deadZone = 0.1f;
  ObjectRef knob;

  Vec2 value() const { return value_; }
  bool held() const { return finger_.held(); }

 protected:
  void onUpdate() override;
  void onDisable() override;

 private:
  void write(const Vec2& v);
  float reach() const;

  HeldTouch finger_;
  Vec2 value_{0};
  Vec2 knobRest_{0};  // the knob's anchored position before the stick first moved
  bool knobRestKnown_ = false;
};

}  // namespace eng
