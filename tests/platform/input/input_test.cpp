/*
 * Checks what keys, axes, touches and the device report from one frame to the next. For key edges
 * a probe component samples the input inside its update: a test changes keys between steps, then
 * compares the list of samples, one for each step. An edge is visible during the step after the
 * change and cleared by that step's end, so reading it from outside afterwards finds it gone.
 * Axes, touches and the device are read directly, without the probe.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/device.h"
#include "platform/input/input.h"

namespace {

// Reads the inputs in its per-frame update, as game code does.
class KeyProbe : public eng::Component {
 public:
  // Public so that a test could watch another key; the back key is sampled whatever is set here.
  std::string key = "Escape";
  struct Seen {
    bool held, down, up;
    bool back;
    // Lets EXPECT_EQ compare whole vectors of samples.
    friend bool operator==(const Seen&, const Seen&) = default;
  };
  // One entry for each update, oldest first.
  std::vector<Seen> seen;

 protected:
  void onUpdate() override {
    eng::Input& in = engine().system<eng::Input>();
    seen.push_back({in.key(key), in.keyDown(key), in.keyUp(key),
                    engine().system<eng::Device>().backKeyDown()});
  }
};

class InputTest : public ::testing::Test {
 protected:
  // The probe must exist before the first step, or the samples would not line up with the frames.
  // The engine owns it.
  void SetUp() override { probe = e.createObject("Menu")->addComponent<KeyProbe>(); }
  eng::Input& input() { return e.system<eng::Input>(); }
  eng::Engine e;
  KeyProbe* probe = nullptr;
};

using Seen = KeyProbe::Seen;

TEST_F(InputTest, KeyEdgesLastExactlyTheFrameTheyHappenIn) {
  input().pressKey("Escape");
  e.step(0.02f);               // frame 1: went down
  e.step(0.02f);               // frame 2: held only
  input().pressKey("Escape");  // already held: no second edge
  e.step(0.02f);               // frame 3
  input().releaseKey("Escape");
  e.step(0.02f);  // frame 4: went up
  e.step(0.02f);  // frame 5: nothing
  // The columns are held, down, up and back. Back is true only in the frame where Escape went
  // down, not while it stays held.
  EXPECT_EQ(probe->seen, (std::vector<Seen>{{true, true, false, true},
                                            {true, false, false, false},
                                            {true, false, false, false},
                                            {false, false, true, false},
                                            {false, false, false, false}}));
}

TEST_F(InputTest, TapBetweenFramesShowsBothEdgesInTheNextFrame) {
  input().pressKey("Escape");
  input().releaseKey("Escape");
  input().releaseKey("Space");  // never held: no edge
  e.step(0.02f);
  e.step(0.02f);
  // Held is false although both edges are true: the key was already up when the frame ran. Code
  // that looks only at held would miss such a tap.
  EXPECT_EQ(probe->seen,
            (std::vector<Seen>{{false, true, true, true}, {false, false, false, false}}));
  EXPECT_FALSE(input().keyUp("Space"));
}

TEST_F(InputTest, EdgesStillClearDuringAPause) {
  // The step below passes no game time. If edges were cleared by game time, keyDown would stay
  // true for the whole pause.
  e.time().setTimeScale(0);
  input().setKey("Fire1", true);
  e.step(0.02f);
  EXPECT_FALSE(input().keyDown("Fire1"));
  EXPECT_TRUE(input().key("Fire1"));
}

TEST_F(InputTest, AxesAreClampedAndUnknownAxesReadZero) {
  struct Case {
    float set, expected;
  } cases[] = {{0.5f, 0.5f},
               {-0.25f, -0.25f},
               {3.0f, 1.0f},
               {-7.0f, -1.0f},
               {std::numeric_limits<float>::infinity(), 1.0f},
               {std::nanf(""), 0.0f}};
  for (const Case& c : cases) {
    input().setAxis("Horizontal", c.set);
    EXPECT_EQ(input().axis("Horizontal"), c.expected) << c.set;
  }
  EXPECT_EQ(input().axis("Vertical"), 0.0f);
}

TEST_F(InputTest, TouchPhasesFollowTheFrames) {
  input().beginTouch(7, {100, 200});
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().findTouch(7)->phase, eng::TouchPhase::Began);
  e.step(0.02f);
  EXPECT_EQ(input().findTouch(7)->phase, eng::TouchPhase::Stationary);
  input().moveTouch(7, {130, 190});
  // Two moves within one frame add up: from (100, 200) to (140, 180) is (40, -20), not the last
  // move's (10, -10).
  input().moveTouch(7, {140, 180});
  input().moveTouch(8, {0, 0});  // unknown: ignored
  const eng::Touch* t = input().findTouch(7);
  EXPECT_EQ(t->phase, eng::TouchPhase::Moved);
  EXPECT_EQ(t->position, eng::Vec2(140, 180));
  EXPECT_EQ(t->deltaPosition, eng::Vec2(40, -20));  // the whole frame's movement
  e.step(0.02f);
  EXPECT_EQ(input().findTouch(7)->deltaPosition, eng::Vec2(0));
  // An ended touch can still be found, so a frame can see its last phase; the next step removes
  // it.
  input().endTouch(7);
  EXPECT_EQ(input().findTouch(7)->phase, eng::TouchPhase::Ended);
  e.step(0.02f);
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(InputTest, DeviceRecordsVibrationsAndReadsTheAccelerometer) {
  eng::Device& device = e.system<eng::Device>();
  EXPECT_EQ(device.acceleration(), eng::Vec3(0, 0, -1));  // lying flat
  input().setAcceleration({0.3f, -0.9f, -0.2f});
  EXPECT_EQ(device.acceleration(), eng::Vec3(0.3f, -0.9f, -0.2f));
  // Steps once before each vibration, so that the recorded frame numbers, 1 and 2, differ from
  // each other and from a counter left at 0.
  e.step(0.02f);
  device.vibrate();
  e.step(0.02f);
  device.vibrate();
  ASSERT_EQ(device.vibrationCount(), 2);
  EXPECT_EQ(device.vibrations()[0].frame, 1);
  EXPECT_EQ(device.vibrations()[1].frame, 2);
}

TEST_F(InputTest, AStillScreenLastsWhileAnyHoldsIt) {
  eng::Device& device = e.system<eng::Device>();
  EXPECT_FALSE(device.stillScreen());
  device.holdStillScreen(true);
  // Holds are counted, not just switched: two holds less one release leave one.
  device.holdStillScreen(true);
  device.holdStillScreen(false);
  EXPECT_TRUE(device.stillScreen()) << "one menu still holds it";
  device.holdStillScreen(false);
  device.holdStillScreen(false);  // a let-go more than held leaves no debt
  EXPECT_FALSE(device.stillScreen());
  // If the surplus release had taken the count to -1, this hold would only bring it back to 0 and
  // the screen would not be still.
  device.holdStillScreen(true);
  EXPECT_TRUE(device.stillScreen());
}

}  // namespace
