#pragma once
// A keyframed float curve: cubic Hermite segments between keys, held flat outside the key range.
//
// Keys are kept in ascending time (addKey inserts in order; scene data is expected to list them in
// order, and evaluation stays finite if it does not). A key whose tangent is not finite makes the
// segment it bounds a step that holds the earlier key's value, which is how stepped keys are
// authored. Usable as a configured field:
//   {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...]}
#include <vector>

#include "platform/core/value_type.h"

namespace eng {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
  static void describe(RecordBuilder<Keyframe>& b);
};

struct AnimationCurve {
  std::vector<Keyframe> keys;

  static void describe(RecordBuilder<AnimationCurve>& b);

  // A straight line from (t0, v0) to (t1, v1), both keys sloped along it.
  static AnimationCurve linear(float t0, float v0, float t1, float v1);

  // Inserts a key after every key with a time not greater than its own; returns its index.
  int addKey(const Keyframe& k);
  int addKey(float time, float value) { return addKey(Keyframe{time, value, 0, 0}); }
  int length() const { return static_cast<int>(keys.size()); }

  // Value at `time`: 0 with no keys, the first (last) key's value before (after) the range.
  float evaluate(float time) const;
};

}  // namespace eng
