#pragma once
// Easing helpers of the spline toolkit.
#include "platform/core/math.h"

namespace TrelvoPro {

class TRMath {
 public:
  // c when a < 0, else b.
  static float Select(float a, float b, float c);
  // Moves current toward target by `percent` of the way; snaps to target once within tolerance.
  static float SmoothEasyIn(float current, float target, float percent, float tolerance);
  static eng::Vec3 SmoothEasyIn(const eng::Vec3& current, const eng::Vec3& target, float percent,
                                float tolerance);
  // Angles in radians: moves along the shorter arc by `percent` of the remaining angle, at least
  // `tolerance` and never past the target; the result is wrapped into [-pi, pi).
  static float SmoothEasyInAngle(float current, float target, float percent, float tolerance);
};

}  // namespace TrelvoPro
