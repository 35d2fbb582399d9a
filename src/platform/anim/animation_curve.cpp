/*
 * Builds and samples keyframed float curves. addKey keeps the keys in time order, and evaluate
 * relies on that order to find the segment around a time.
 */
#include "platform/anim/animation_curve.h"

#include <cmath>

namespace eng {

void Keyframe::describe(RecordBuilder<Keyframe>& b) {
  b.field("time", &Keyframe::time)
      .field("value", &Keyframe::value)
      .field("inTangent", &Keyframe::inTangent)
      .field("outTangent", &Keyframe::outTangent);
}

void AnimationCurve::describe(RecordBuilder<AnimationCurve>& b) {
  b.field("keys", &AnimationCurve::keys);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  AnimationCurve c;
  const float dt = t1 - t0;
  // From (0, 0) to (2, 4) the slope is 2; keys at equal times get 0 instead of a division by zero.
  const float slope = dt != 0 ? (v1 - v0) / dt : 0.0f;
  c.addKey(Keyframe{t0, v0, slope, slope});
  c.addKey(Keyframe{t1, v1, slope, slope});
  return c;
}

int AnimationCurve::addKey(const Keyframe& k) {
  size_t i = 0;
  while (i < keys.size() && keys[i].time <= k.time) ++i;
  keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(i), k);
  return static_cast<int>(i);
}

float AnimationCurve::evaluate(float time) const {
  if (keys.empty()) return 0;
  // NaN fails every comparison below and would otherwise end up at the last key's value.
  if (std::isnan(time)) return keys.front().value;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // A linear walk: curves hold a handful of keys. Taking the first enclosing pair keeps the
  // result finite even for keys out of order.
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    if (!(time >= a.time && time <= b.time)) continue;
    const float dt = b.time - a.time;
    if (!(dt > 0)) return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the 0..1 range of s. For
    // linear(0, 0, 2, 4) at time 1, s is 0.5 and the terms are 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
  }
  return keys.back().value;
}

}  // namespace eng
