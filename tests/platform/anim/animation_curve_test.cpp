// The keyframed float curve: Hermite segments, flat outside the keys, safe on odd data.
#include "platform/anim/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/data.h"

namespace {

using eng::AnimationCurve;
using eng::Keyframe;

TEST(AnimationCurve, HermiteBetweenKeysAndFlatOutside) {
  AnimationCurve ease;  // flat tangents: smoothstep from 0 to 1 over [0, 1]
  ease.addKey(0, 0);
  ease.addKey(1, 1);
  struct Case {
    float t, v;
  };
  // By hand: 3 s^2 - 2 s^3.
  const Case cases[] = {{-5, 0}, {0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f},
                        {1, 1},  {7, 1}};
  for (const Case& c : cases) EXPECT_NEAR(ease.evaluate(c.t), c.v, 1e-6f) << c.t;

  // Tangents along the chord reproduce the straight line, here over a key span of 2.
  const AnimationCurve line = AnimationCurve::linear(1, 3, 3, 7);
  EXPECT_NEAR(line.evaluate(1.5f), 4, 1e-5f);
  EXPECT_NEAR(line.evaluate(2.6f), 6.2f, 1e-5f);
  EXPECT_EQ(line.evaluate(0), 3);
  EXPECT_EQ(line.evaluate(4), 7);

  // Out-tangent 2 at (0, 0), in-tangent 0 at (1, 1): h10 = s^3 - 2 s^2 + s adds 2 * 0.125 at 0.5.
  AnimationCurve steep;
  steep.addKey(Keyframe{0, 0, 0, 2});
  steep.addKey(Keyframe{1, 1, 0, 0});
  EXPECT_NEAR(steep.evaluate(0.5f), 0.75f, 1e-6f);
}

TEST(AnimationCurve, OddDataStaysFinite) {
  EXPECT_EQ(AnimationCurve{}.evaluate(3), 0);
  AnimationCurve one;
  one.addKey(2, 5);
  EXPECT_EQ(one.evaluate(-1), 5);
  EXPECT_EQ(one.evaluate(9), 5);

  AnimationCurve same;  // two keys at one time
  same.addKey(1, 2);
  same.addKey(1, 4);
  EXPECT_TRUE(std::isfinite(same.evaluate(1)));

  AnimationCurve stepped;  // an infinite tangent holds the earlier value
  stepped.addKey(Keyframe{0, 1, 0, INFINITY});
  stepped.addKey(Keyframe{1, 3, 0, 0});
  EXPECT_EQ(stepped.evaluate(0.5f), 1);
  EXPECT_EQ(stepped.evaluate(1), 3);
  EXPECT_EQ(stepped.evaluate(NAN), 1);
}

TEST(AnimationCurve, KeysStayOrderedAndReadFromData) {
  AnimationCurve c;
  EXPECT_EQ(c.addKey(2, 0), 0);
  EXPECT_EQ(c.addKey(0, 0), 0);
  EXPECT_EQ(c.addKey(1, 0), 1);
  EXPECT_EQ(c.keys[2].time, 2);

  const eng::DataView in = eng::DataView::parse(
      R"({"keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0},
                   {"time": 2, "value": 3, "inTangent": 0, "outTangent": 0}]})",
      "inline");
  AnimationCurve read;
  eng::valueType<AnimationCurve>().read(in, &read, nullptr);
  ASSERT_EQ(read.length(), 2);
  EXPECT_NEAR(read.evaluate(1), 2, 1e-6f);
}

}  // namespace
