// The toolkit's easing helpers, against values worked out by hand.
#include <gtest/gtest.h>

#include "splines/tr_math.h"

namespace {

using TrelvoPro::TRMath;

TEST(TRMath, SmoothEasyInAngleTakesTheShorterArc) {
  struct Case {
    float current, target, percent, tolerance, expect;
  };
  const float pi = 3.14159265f;
  const Case cases[] = {
      {0, 1, 0.5f, 0.001f, 0.5f},                    // half of the way
      {0, 1, 0.0001f, 0.01f, 0.01f},                 // at least the tolerance
      {0, 0.005f, 0.5f, 0.01f, 0.005f},              // never past the target
      {1, 0, 0.25f, 0, 0.75f},                       // downwards
      {3, -3, 0.25f, 0, 3 + 0.25f * (2 * pi - 6)},   // across +pi: the short way is upward
      {-3, 3, 0.25f, 0, -3 - 0.25f * (2 * pi - 6)},  // across -pi: downward
      {3, 3.5f, 1, 0, 3.5f - 2 * pi},                // wrapped back into [-pi, pi)
      {0.3f, 0.3f, 0.5f, 0.01f, 0.3f},               // already there
  };
  for (const Case& c : cases)
    EXPECT_NEAR(TRMath::SmoothEasyInAngle(c.current, c.target, c.percent, c.tolerance), c.expect,
                1e-5f)
        << c.current << " -> " << c.target;
}

TEST(TRMath, SmoothEasyInSnapsWithinTolerance) {
  EXPECT_FLOAT_EQ(TRMath::SmoothEasyIn(0, 10, 0.5f, 0.1f), 5);
  EXPECT_FLOAT_EQ(TRMath::SmoothEasyIn(9.95f, 10, 0.5f, 0.1f), 10);
  const eng::Vec3 v =
      TRMath::SmoothEasyIn(eng::Vec3(0, 9.95f, 4), eng::Vec3(10, 10, 4), 0.5f, 0.1f);
  EXPECT_FLOAT_EQ(v.x, 5);
  EXPECT_FLOAT_EQ(v.y, 10);
  EXPECT_FLOAT_EQ(v.z, 4);
  EXPECT_EQ(TRMath::Select(-1, 2, 3), 3);
  EXPECT_EQ(TRMath::Select(0, 2, 3), 2);
}

}  // namespace
