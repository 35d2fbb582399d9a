// The battery saver's choices and when a still screen is drawn.
#include "frontend/battery_saver.h"

#include <gtest/gtest.h>

namespace {

TEST(BatterySaverChoices, TheChosenCapOrTheSetting) {
  struct Case {
    int savedCap, savedSaver;
    int cap;
    bool saver;
  };
  const Case cases[] = {
      {0, 0, 45, false},  // nothing chosen: the setting, every frame drawn
      {30, 0, 30, false}, {60, 1, 60, true},
      {-1, 1, 0, true},   {17, 2, 45, false},  // a value the panel never writes is no choice
  };
  for (const Case& c : cases) {
    fe::BatterySaver s(45);
    s.choose(c.savedCap, c.savedSaver);
    EXPECT_EQ(s.frameCap(), c.cap) << c.savedCap;
    EXPECT_EQ(s.saverOn(), c.saver) << c.savedSaver;
  }
}

TEST(BatterySaverDrawing, StillScreensAreDrawnOnInputOrEveryTenthOfASecond) {
  struct Case {
    bool saver, still, input;
    double sinceDrawn;
    bool draws;
  };
  const Case cases[] = {
      {false, true, false, 0.01, true},  // off: every frame, as always
      {true, false, false, 0.01, true},  // in play: every frame
      {true, true, false, 0.01, false}, {true, true, false, 0.099, false},
      {true, true, false, 0.1, true},   {true, true, true, 0.01, true},
  };
  for (const Case& c : cases) {
    fe::BatterySaver s(60);
    s.choose(0, c.saver ? 1 : 0);
    EXPECT_TRUE(s.shouldDraw(5.0, false, c.still)) << "the first frame is always drawn";
    s.drawn(5.0);
    EXPECT_EQ(s.shouldDraw(5.0 + c.sinceDrawn, c.input, c.still), c.draws)
        << c.saver << c.still << c.input << " " << c.sinceDrawn;
  }
}

}  // namespace
