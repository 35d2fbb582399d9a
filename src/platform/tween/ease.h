#pragma once
// Easing curves of the tweening kit: how a tween's progress (0 at its start, 1 at its end) maps
// to the share of the way its value has gone. Every curve starts at 0 and ends at 1; the Back
// curves overshoot on the way, OutBounce lands in falling bounces.
//
// The numbers are stored in scene data (a prepared animation's `ease`) and bind.
#include "platform/core/value_type.h"

namespace eng {

enum class Ease {
  Linear = 0,
  InSine = 1,
  OutSine = 2,
  InOutSine = 3,
  InQuad = 4,
  OutQuad = 5,
  InOutQuad = 6,
  InCubic = 7,
  OutCubic = 8,
  InOutCubic = 9,
  InBack = 10,
  OutBack = 11,
  OutBounce = 12,
};
inline EnumInfo describeEnum(Ease) {
  static constexpr EnumValue values[] = {
      {"Linear", 0},  {"InSine", 1},    {"OutSine", 2},   {"InOutSine", 3}, {"InQuad", 4},
      {"OutQuad", 5}, {"InOutQuad", 6}, {"InCubic", 7},   {"OutCubic", 8},  {"InOutCubic", 9},
      {"InBack", 10}, {"OutBack", 11},  {"OutBounce", 12}};
  return {"Ease", values};
}

// The curve at progress t, which is held within [0, 1] first.
float ease(Ease curve, float t);

}  // namespace eng
