/*
 * Checks that angles in degrees and radians are brought into one turn, with 0 included and the
 * full turn excluded.
 */
#include "util/float_extensions.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

TEST(FloatExtensions, DegreesEndUpInOneTurn) {
  // For example, -450 plus two turns is 270. At -1e-6, adding 360 rounds to exactly 360 in a
  // float, so the result must still come out as 0.
  const struct {
    float in, out;
  } cases[] = {{-90, 270}, {720, 0},    {0, 0},      {359.5f, 359.5f}, {360, 0},
               {-360, 0},  {-450, 270}, {1000, 280}, {-1e-6f, 0}};
  for (const auto& c : cases) {
    const float r = FloatExtensions::rotationNormalizedDeg(c.in);
    EXPECT_NEAR(r, c.out, 1e-3f) << c.in;
    EXPECT_GE(r, 0.0f) << c.in;
    EXPECT_LT(r, 360.0f) << c.in;
  }
}

TEST(FloatExtensions, RadiansEndUpInOneTurn) {
  constexpr float pi = std::numbers::pi_v<float>;
  // The tiny negative angle again rounds up to a full turn when 2 pi is added, and must give 0.
  const struct {
    float in, out;
  } cases[] = {{-pi / 2, 1.5f * pi}, {4 * pi, 0}, {pi, pi}, {-3 * pi, pi}, {-1e-7f, 0}};
  for (const auto& c : cases) {
    const float r = FloatExtensions::rotationNormalizedRad(c.in);
    EXPECT_NEAR(r, c.out, 1e-4f) << c.in;
    EXPECT_GE(r, 0.0f) << c.in;
    EXPECT_LT(r, 2 * pi) << c.in;
  }
}

}  // namespace
