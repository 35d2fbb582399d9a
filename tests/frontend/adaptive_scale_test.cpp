#include "frontend/adaptive_scale.h"

#include <gtest/gtest.h>

namespace {

constexpr double kBudget = 0.016;

// A frame's time that goes with the pixels drawn, as a software renderer's does: `full` at the
// window's size.
double costAt(float scale, double full) {
  return full * static_cast<double>(scale) * static_cast<double>(scale);
}

// Plays `windows` windows of frames that each cost what `costAt` says at the scale of the
// moment, and gives the scale after each window.
std::vector<float> settle(fe::AdaptiveScale& s, double full, int windows) {
  std::vector<float> after;
  for (int w = 0; w < windows; ++w) {
    for (int f = 0; f < fe::AdaptiveScale::kWindow; ++f) s.frameDrawn(costAt(s.scale(), full));
    after.push_back(s.scale());
  }
  return after;
}

TEST(AdaptiveScale, ASlowMachineStepsDownUntilItsFramesFitAndStaysThere) {
  fe::AdaptiveScale s(1, 0.5f, kBudget);
  // 26 ms at full size: 0.875 takes 19.9 ms, 0.75 takes 14.6 ms and fits; a step up would not.
  const std::vector<float> after = settle(s, 0.026, 6);
  EXPECT_EQ(after, (std::vector<float>{0.875f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f}));
}

TEST(AdaptiveScale, ItGoesNoLowerThanItsLeastNorHigherThanItsTop) {
  struct Case {
    float top, least;
    double full;  // seconds a frame takes at the window's size
    float settled;
  };
  const Case cases[] = {
      {1, 0.5f, 0.2, 0.5f},         // hopeless: the least
      {1, 0.5f, 0.005, 1},          // quick: full size all along
      {0.75f, 0.5f, 0.005, 0.75f},  // quick, but the scale set is the top
      {0.75f, 0.9f, 0.2, 0.75f},    // a least above the top is the top
  };
  for (const Case& c : cases) {
    fe::AdaptiveScale s(c.top, c.least, kBudget);
    EXPECT_EQ(settle(s, c.full, 8).back(), c.settled) << c.top << " " << c.least << " " << c.full;
  }
}

TEST(AdaptiveScale, ItComesBackUpWhenTheFramesGetQuickerAndWaitsForAWholeWindow) {
  fe::AdaptiveScale s(1, 0.5f, kBudget);
  settle(s, 0.05, 8);
  EXPECT_EQ(s.scale(), 0.5f);
  // One slow frame in a window of quick ones is a scene loading, not a slow machine.
  for (int f = 0; f < fe::AdaptiveScale::kWindow; ++f) s.frameDrawn(f == 3 ? 0.5 : 0.002);
  EXPECT_EQ(s.scale(), 0.625f) << "one step up";
  for (int f = 0; f + 1 < fe::AdaptiveScale::kWindow; ++f) s.frameDrawn(0.002);
  EXPECT_EQ(s.scale(), 0.625f) << "not before the window is full";
  s.frameDrawn(0.002);
  EXPECT_EQ(s.scale(), 0.75f);
  settle(s, 0.004, 4);
  EXPECT_EQ(s.scale(), 1);
}

TEST(AdaptiveScale, WithoutABudgetTheScaleStaysAsSet) {
  fe::AdaptiveScale s(0.75f, 0.5f, 0);
  EXPECT_FALSE(s.on());
  settle(s, 1.0, 4);
  EXPECT_EQ(s.scale(), 0.75f);
}

}  // namespace
