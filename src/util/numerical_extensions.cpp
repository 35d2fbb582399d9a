/*
 * Rescales numbers between ranges and flips signs at random; each sign call takes one draw from
 * the engine's random source, so adding or dropping a call shifts the draws after it.
 */
#include "util/numerical_extensions.h"

#include <cstdint>

#include "platform/core/random.h"

float NumericalExtensions::LinearRemap(float value, float valueRangeMin, float valueRangeMax,
                                       float newRangeMin, float newRangeMax) {
  // 5 moved from 0..10 to 100..200 gives 0.5 * 100 + 100 = 150.
  return (value - valueRangeMin) / (valueRangeMax - valueRangeMin) * (newRangeMax - newRangeMin) +
         newRangeMin;
}

int NumericalExtensions::WithRandomSign(int value, float negativeProbability) {
  if (eng::random().value() >= negativeProbability) return value;
  // Negated through unsigned arithmetic: wraps for the lowest int instead of overflowing.
  return static_cast<int>(0u - static_cast<std::uint32_t>(value));
}

float NumericalExtensions::WithRandomSign(float value, float negativeProbability) {
  return eng::random().value() < negativeProbability ? -value : value;
}
