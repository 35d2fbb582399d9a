// The easing curves: every one starts at 0 and ends at 1 whatever it does on the way, and a few
// points that pin each family's shape.
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::Ease;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneAndHoldsOutsideTheRange) {
  for (int i = 0; i <= 12; ++i) {
    const auto curve = static_cast<Ease>(i);
    SCOPED_TRACE("curve " + std::to_string(i));
    EXPECT_NEAR(eng::ease(curve, 0), 0, 1e-6f);
    EXPECT_NEAR(eng::ease(curve, 1), 1, 1e-6f);
    EXPECT_NEAR(eng::ease(curve, -3), 0, 1e-6f);
    EXPECT_NEAR(eng::ease(curve, 7), 1, 1e-6f);
  }
}

struct Point {
  const char* name;
  Ease curve;
  float t, value;
};

class EasePoints : public ::testing::TestWithParam<Point> {};

TEST_P(EasePoints, Value) {
  EXPECT_NEAR(eng::ease(GetParam().curve, GetParam().t), GetParam().value, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EasePoints,
    ::testing::Values(Point{"LinearHalf", Ease::Linear, 0.5f, 0.5f},
                      Point{"InQuadHalf", Ease::InQuad, 0.5f, 0.25f},
                      Point{"OutQuadHalf", Ease::OutQuad, 0.5f, 0.75f},
                      Point{"InOutQuadQuarter", Ease::InOutQuad, 0.25f, 0.125f},
                      Point{"InCubicHalf", Ease::InCubic, 0.5f, 0.125f},
                      Point{"OutCubicHalf", Ease::OutCubic, 0.5f, 0.875f},
                      Point{"InOutCubicHalf", Ease::InOutCubic, 0.5f, 0.5f},
                      Point{"InSineHalf", Ease::InSine, 0.5f, 0.29289f},
                      Point{"OutSineHalf", Ease::OutSine, 0.5f, 0.70711f},
                      Point{"InOutSineHalf", Ease::InOutSine, 0.5f, 0.5f},
                      // The Back curves go past their ends on the way: below 0, above 1.
                      Point{"InBackDips", Ease::InBack, 0.3f, -0.08019f},
                      Point{"OutBackOvershoots", Ease::OutBack, 0.7f, 1.08019f},
                      // The first bounce lands at 1 before the curve's end.
                      Point{"OutBounceFirstLanding", Ease::OutBounce, 1 / 2.75f, 1}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
