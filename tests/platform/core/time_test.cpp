// The longest frame the clocks take: a hitch is cut to it, and it never stops a frame as long as
// the fixed step from running that step.
#include "platform/core/time.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"

namespace eng {
namespace {

TEST(Time, AFrameLongerThanTheLongestFrameIsCutToIt) {
  struct Case {
    float fixedStep, maxDelta, frame;
    double gameTime;  // after one frame
    double fixedTime;
  } cases[] = {
      {0.02f, 0.3333f, 0.5f, 0.3333, 0.32},  // the default: a hitch of half a second is cut
      {0.02f, 1.0f, 0.5f, 0.5, 0.5},         // a longer cap lets it through
      {0.5f, 0.3333f, 0.5f, 0.5, 0.5},       // a step above the cap raises it: one step runs
      {1.0f, 0.3333f, 1.0f, 1.0, 1.0},       // the top of the step's range
      {0.02f, NAN, 0.1f, 0.02, 0.02},        // no cap at all is the step itself
      {0.02f, 0.3333f, INFINITY, 0.0, 0.0},  // a broken frame is no time
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "step " << c.fixedStep << ", cap " << c.maxDelta << ", frame " << c.frame);
    Engine e;
    e.time().setMaxDelta(c.maxDelta);
    e.time().setFixedDelta(c.fixedStep);
    e.step(c.frame);
    EXPECT_NEAR(e.time().time(), c.gameTime, 1e-6);
    EXPECT_NEAR(e.time().fixedTime(), c.fixedTime, 1e-6);
  }
}

TEST(Time, TheCapFollowsTheFixedStepBothWays) {
  Time t;
  t.setMaxDelta(0.25f);
  t.setFixedDelta(0.5f);
  EXPECT_FLOAT_EQ(t.maxDelta(), 0.5f);
  t.setFixedDelta(0.02f);
  EXPECT_FLOAT_EQ(t.maxDelta(), 0.25f) << "the setting comes back once the step is below it";
}

TEST(Time, AdvanceSecondsRunsWholeFramesAndNoneForNonsense) {
  struct Case {
    float seconds, frame;
    long frames;
  } cases[] = {
      {0.1f, 0.02f, 5},   // a float hair over five frames is still five
      {0.11f, 0.02f, 6},  // part of a frame is a whole one
      {0, 0.02f, 0},     {-1, 0.02f, 0}, {NAN, 0.02f, 0}, {1, 0, 0}, {1, NAN, 0},
  };
  for (const Case& c : cases) {
    Engine e;
    e.advanceSeconds(c.seconds, c.frame);
    EXPECT_EQ(e.time().frameCount(), c.frames) << c.seconds << " s of " << c.frame << " s frames";
  }
}

}  // namespace
}  // namespace eng
