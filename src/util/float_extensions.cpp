/*
 * Wraps angles into a single turn, with degrees and radians sharing one helper.
 */
#include "util/float_extensions.h"

#include <cmath>
#include <numbers>

namespace {

float normalized(float rotation, float turn) {
  float r = std::fmod(rotation, turn);
  // fmod keeps the sign: -450 degrees leaves -90, which becomes 270.
  if (r < 0) r += turn;
  return r >= turn ? 0.0f : r;
}

}  // namespace

float FloatExtensions::rotationNormalizedDeg(float rotation) {
  return normalized(rotation, 360.0f);
}

float FloatExtensions::rotationNormalizedRad(float rotation) {
  return normalized(rotation, 2 * std::numbers::pi_v<float>);
}
