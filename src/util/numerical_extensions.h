#pragma once

struct NumericalExtensions {
  // value moved from [valueRangeMin, valueRangeMax] to [newRangeMin, newRangeMax] linearly,
  // without clamping. An empty source range divides by zero (an infinite or undefined result):
  // callers pass a non-empty one.
  static float LinearRemap(float value, float valueRangeMin, float valueRangeMax, float newRangeMin,
                           float newRangeMax);

  // -value when a uniform number in [0, 1] from the engine's random source is below
  // negativeProbability, else value. The lowest int has no positive counterpart and stays as it
  // is.
  static int WithRandomSign(int value, float negativeProbability);
  static float WithRandomSign(float value, float negativeProbability);
};
