#pragma once
// Bobs its object up and down (or along any local offset) about where it stood when enabled: a
// buoy on the water, a marker over a pick-up, a balloon. The offset is amplitude x
// sin(2 pi (t / period + phase)), t the game seconds since it was enabled, so copies given
// different phases bob out of step. Disabling it leaves the object where it was last put;
// enabling it again starts from that place.
// Scene fields: amplitude (Vec3, local, 0 0.25 0), period (seconds, 2, above 0), phase (0 to 1, 0).
// Hooks: onEnable, onUpdate.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

class Bobber : public Component {
 public:
  static void describe(TypeBuilder& t);
  Vec3 amplitude{0, 0.25f, 0};
  float period = 2;
  float phase = 0;

 protected:
  void onEnable() override;
  void onUpdate() override;

 private:
  Vec3 rest_{0};
  double elapsed_ = 0;
};

}  // namespace eng
