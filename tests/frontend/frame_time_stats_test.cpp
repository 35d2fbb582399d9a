#include "frontend/frame_time_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kMs = 1e-3;

TEST(FrameTimeStats, MedianAndP99AreTheFramesAtThoseRanksToATenthOfAMillisecond) {
  fe::FrameTimeStats s;
  EXPECT_EQ(s.median(), 0);
  EXPECT_EQ(s.summary(), "no frames drawn");
  // 98 quick frames, one slow and one very slow: the p99 of 100 frames is the 99th quickest.
  for (int i = 0; i < 98; ++i) s.add((10 + (i % 3)) * kMs);  // 10, 11 and 12 ms
  s.add(40 * kMs);
  s.add(250 * kMs);
  EXPECT_EQ(s.count(), 100);
  EXPECT_NEAR(s.median(), 11 * kMs, 1e-9);
  EXPECT_NEAR(s.p99(), 40 * kMs, 1e-9);
  EXPECT_NEAR(s.percentile(1), 250 * kMs, 1e-9);
  EXPECT_NEAR(s.percentile(0), 10 * kMs, 1e-9) << "the quickest";
  EXPECT_EQ(s.summary(), "100 frames, median 11.0 ms, p99 40.0 ms");
  s.add(12.34 * kMs);
  s.add(12.36 * kMs);
  EXPECT_NEAR(s.median(), 11 * kMs, 1e-9) << "a frame between steps counts in the lower";
}

TEST(FrameTimeStats, TimesOutsideItsRangeCountAtItsEnds) {
  struct Case {
    double seconds;
    double counted;
  };
  const Case cases[] = {
      {5.0, 0.9999},  // a stall of seconds: counted in the last step
      {-0.002, 0},
      {0, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), 0.9999},
      {0.01234, 0.0123},
  };
  for (const Case& c : cases) {
    fe::FrameTimeStats s;
    s.add(c.seconds);
    EXPECT_EQ(s.count(), 1);
    EXPECT_NEAR(s.median(), c.counted, 1e-9) << c.seconds;
  }
}

}  // namespace
