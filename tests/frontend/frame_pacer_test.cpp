// The frame cap's wait: kept offscreen, with vsync off, and where vsync is asked for but the
// display lets frames through faster than it refreshes.
#include "frontend/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

// Half a second and more of frames of one length.
void play(fe::FramePacer& p, double interval) {
  for (double t = 0; t < 0.6; t += interval) p.frameShown(interval);
}

TEST(FramePacer, TheCapHoldsUnlessTheDisplayIsSeenToPaceTheFrames) {
  const struct {
    const char* what;
    int cap;
    bool vsync, offscreen;
    double refreshHz, interval;
    bool waits;
  } cases[] = {
      {"vsync kept at 60 Hz", 60, true, false, 60, 1.0 / 60, false},
      {"vsync kept at 144 Hz: the display's rate, not the cap", 60, true, false, 144, 1.0 / 144,
       false},
      {"vsync asked for, 180 fps on a 60 Hz virtual display", 60, true, false, 60, 1.0 / 180, true},
      {"vsync asked for, the display's rate unknown", 60, true, false, 0, 1.0 / 60, true},
      {"vsync off", 60, false, false, 60, 1.0 / 60, true},
      {"offscreen", 60, true, true, 60, 1.0 / 60, true},
      {"no cap", 0, true, false, 60, 1.0 / 200, false},
  };
  for (const auto& c : cases) {
    fe::FramePacer p(c.cap, c.vsync, c.offscreen, c.refreshHz);
    play(p, c.interval);
    EXPECT_EQ(p.waits(), c.waits) << c.what;
  }
}

TEST(FramePacer, TheCapHoldsFromTheStartAndComesBackWhenPacingStops) {
  fe::FramePacer p(60, true, false, 60);
  EXPECT_TRUE(p.waits()) << "nothing measured yet";
  EXPECT_DOUBLE_EQ(p.frameTime().count(), 1.0 / 60);
  play(p, 1.0 / 60);
  EXPECT_FALSE(p.waits());
  play(p, 1.0 / 400);  // the window moved to a display that does not pace
  EXPECT_TRUE(p.waits());
}

}  // namespace
