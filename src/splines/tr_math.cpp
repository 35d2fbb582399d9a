/*
 * Eases numbers, vectors and angles toward a target; no state is kept, so the caller passes each
 * result back as the next current value.
 */
#include "splines/tr_math.h"

#include <algorithm>
#include <cmath>

namespace TrelvoPro {

namespace {
constexpr float kPi = 3.14159265f;
}

float TRMath::Select(float a, float b, float c) {
  return a < 0 ? c : b;
}

float TRMath::SmoothEasyIn(float current, float target, float percent, float tolerance) {
  const float v = target * percent + (1 - percent) * current;
  return std::abs(v - target) < tolerance ? target : v;
}

eng::Vec3 TRMath::SmoothEasyIn(const eng::Vec3& current, const eng::Vec3& target, float percent,
                               float tolerance) {
  return {SmoothEasyIn(current.x, target.x, percent, tolerance),
          SmoothEasyIn(current.y, target.y, percent, tolerance),
          SmoothEasyIn(current.z, target.z, percent, tolerance)};
}

float TRMath::SmoothEasyInAngle(float current, float target, float percent, float tolerance) {
  const float diff = target - current;
  float s = diff > 0 ? 1.0f : (diff < 0 ? -1.0f : 0.0f);
  float d = std::abs(diff);
  // The other way round is shorter: from 3 to -3, d drops from 6 to about 0.283 and the sign turns
  // positive.
  if (d >= kPi) {
    d = 2 * kPi - d;
    s = -s;
  }
  const float step = std::min(std::max(d * percent, tolerance), d);
  float r = s >= 0 ? current + step : current - step;
  // One turn is enough for inputs within [-pi, pi): 3.283 becomes about -3.
  if (r >= kPi) {
    r -= 2 * kPi;
  } else if (r < -kPi) {
    r += 2 * kPi;
  }
  return r;
}

}  // namespace TrelvoPro
