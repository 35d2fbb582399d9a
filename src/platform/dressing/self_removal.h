#pragma once
// Takes its object away a while after it appears: a spark where a bullet hit, a puff of dust, an
// explosion's flash. With `whenDone` Destroy the object is destroyed `lifetime` game seconds
// after it is created (a copy made for one use); with Deactivate it is switched off `lifetime`
// seconds after each time it is switched on (an effect kept under its owner and shown again and
// again).
// Scene fields: lifetime (seconds, 1, at least 0), whenDone (0 Destroy, 1 Deactivate).
// Hooks: onEnable, onUpdate.
#include "platform/core/component.h"

namespace eng {

enum class WhenDone { Destroy = 0, Deactivate = 1 };
inline EnumInfo describeEnum(WhenDone) {
  static constexpr EnumValue values[] = {{"Destroy", 0}, {"Deactivate", 1}};
  return {"WhenDone", values};
}

class SelfRemoval : public Component {
 public:
  static void describe(TypeBuilder& t);
  float lifetime = 1;
  WhenDone whenDone = WhenDone::Destroy;
  // Game seconds left until the object goes (for scripts).
  float remaining() const { return remaining_; }

 protected:
  void onEnable() override;
  void onUpdate() override;

 private:
  float remaining_ = 0;
  bool started_ = false;  // a Destroy countdown runs once, from the first enable
};

}  // namespace eng
