/*
 * Makes a copy of a color with another alpha; the caller's color is unchanged.
 */
#pragma once
#include "platform/core/math.h"

struct ColorExtensions {
  static eng::Color withAlpha(eng::Color color, float alpha) {
    color.a = alpha;
    return color;
  }
};
