// The on-screen steering wheel turned by a finger through the input model's touches.
#include <cmath>

#include "platform/touch/steering_wheel.h"
#include "touch_fixture.h"

namespace touch_test {
namespace {

class WheelTest : public TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    wheel = control<eng::SteeringWheel>("Wheel", centre, Vec2(400, 400));
  }
  // A finger point on a circle round the wheel's centre, at an angle (degrees, anticlockwise
  // from the right, as on a clock face turned).
  Vec2 at(float degrees, float r = 150) const {
    const float a = degrees * eng::kDeg2Rad;
    return centre + Vec2(std::cos(a), std::sin(a)) * r;
  }
  // A finger that comes down at `from` and goes round to `to` in steps of at most 30 degrees.
  void turn(int id, float from, float to) {
    in().beginTouch(id, at(from));
    frame();
    const int steps = static_cast<int>(std::ceil(std::abs(to - from) / 30));
    for (int i = 1; i <= steps; ++i) {
      in().moveTouch(id,
                     at(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)));
      frame();
    }
  }
  const Vec2 centre{300, 300};
  eng::SteeringWheel* wheel = nullptr;
};

struct TurnCase {
  const char* name;
  float from, to;  // finger angles
  float value;
};

class Turn : public WheelTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(Turn, FollowsTheFingerRoundItsCentreClampedToAFullLock) {
  turn(1, GetParam().from, GetParam().to);
  EXPECT_TRUE(wheel->held());
  EXPECT_NEAR(wheel->value(), GetParam().value, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Wheel, Turn,
    ::testing::Values(TurnCase{"QuarterClockwiseIsHalfRight", 90, 0, 0.5f},
                      TurnCase{"QuarterAnticlockwiseIsHalfLeft", 90, 180, -0.5f},
                      TurnCase{"HalfTurnIsFullLock", 90, -90, 1},
                      TurnCase{"PastFullLockStaysThere", 90, -200, 1},
                      // Across the left-hand side, where screen angles jump from 180 to -180.
                      TurnCase{"AcrossTheJump", 170, 200, -30.0f / 180}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(WheelTest, LetGoItReturnsToTheMiddleAtItsReturnSpeed) {
  wheel->returnSpeed = 360;
  turn(1, 90, -90);
  ASSERT_NEAR(wheel->angle(), 180, 1e-3f);
  in().endTouch(1);
  frame();
  EXPECT_FALSE(wheel->held());
  frame(24);  // 0.5 s at 360 degrees a second, the frame it was let go in included
  EXPECT_NEAR(wheel->angle(), 0, 1e-3f);
  frame();
  EXPECT_EQ(wheel->value(), 0);  // and stays there
}

TEST_F(WheelTest, TouchesElsewhereAndSecondFingersDoNotTurnIt) {
  in().beginTouch(1, Vec2(900, 300));  // off the wheel
  frame();
  in().moveTouch(1, Vec2(300, 150));
  frame();
  EXPECT_FALSE(wheel->held());
  EXPECT_EQ(wheel->value(), 0);
  turn(2, 90, 60);
  in().beginTouch(3, at(0));
  frame();
  in().moveTouch(3, at(-90));
  frame();
  EXPECT_NEAR(wheel->angle(), 30, 1e-3f);  // still the first finger's turn
}

TEST_F(WheelTest, RimImageShowsTheTurn) {
  eng::SceneObject* rim = e.createObject("Rim", &wheel->object());
  wheel->wheelImage = rim;
  turn(1, 90, 45);
  EXPECT_NEAR(std::remainder(rim->transform().localEulerAngles().z, 360.0f), -45, 1e-2f);
}

TEST_F(WheelTest, DisabledItLetsGo) {
  turn(1, 90, 45);
  wheel->setEnabled(false);
  EXPECT_FALSE(wheel->held());
}

}  // namespace
}  // namespace touch_test
