/*
 * Turns a tween's progress into its eased share, one closed formula per curve. ease holds t in
 * range first, so the formulas can count on 0 to 1. Nothing is kept between calls.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
// The overshoot of the Back curves: about 10 % past the end at its furthest.
constexpr float kBack = 1.70158f;

// Four arcs of one parabola that meet at 1. The second spans 1/d to 2/d around 1.5/d: its half
// width is 0.5/d, n times that squared is 0.25, and 0.75 lifts it to 1.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float ease(Ease curve, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (curve) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return 0.5f * (1 - std::cos(t * std::numbers::pi_v<float>));
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = 1 - t;
      return 1 - 4 * u * u * u;
    }
    // Stays below 0 until t passes kBack / (kBack + 1), about 0.63.
    case Ease::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::OutBounce:
      return outBounce(t);
  }
  // A value outside the named curves ends up here and runs as Linear.
  return t;
}

}  // namespace eng
