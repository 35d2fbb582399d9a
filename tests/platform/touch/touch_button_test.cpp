// A held on-screen control: a finger down on it presses it (onPress), lifting or sliding off
// releases it (onRelease). Bound as a scene binds a pedal: an operation taking a bool.
#include <vector>

#include "platform/core/op_binding.h"
#include "platform/core/type_registry.h"
#include "platform/touch/touch_button.h"
#include "touch_fixture.h"

namespace touch_test {
namespace {

// Stands in for the kit's manager: records what the pedal says.
class Pedal : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t) { t.op("Throttle", &Pedal::Throttle); }
  void Throttle(bool on) { calls.push_back(on); }
  std::vector<bool> calls;
};

// The global type registry outlives each test's fixture, while SetUp runs again before every test,
// so once() keeps TouchTestPedal from being added a second time. The type is registered before the
// first addComponent<Pedal>.
class HoldButtonTest : public TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    if (eng::TypeRegistry::global().once("touch button tests"))
      eng::TypeRegistry::global().add<Pedal>("TouchTestPedal");
    pedal = e.createObject("Pedal")->addComponent<Pedal>();
    // Centre and size give a button over x 1600 to 1800 and y 50 to 350; the touch points in the
    // tests are chosen against these edges.
    button = control<eng::TouchButton>("Gas", Vec2(1700, 200), Vec2(200, 300));
    button->onPress.push_back(bind(true));
    button->onRelease.push_back(bind(false));
  }
  eng::OpBinding bind(bool arg) {
    eng::OpBinding b;
    b.target = &pedal->object();
    b.op = eng::Name("Throttle");
    b.arg = eng::BoundArg::make(arg);
    return b;
  }
  Pedal* pedal = nullptr;
  eng::TouchButton* button = nullptr;
};

TEST_F(HoldButtonTest, HeldWhileTheFingerIsDownAndReleasedWhenItLifts) {
  in().beginTouch(4, Vec2(1700, 250));
  frame();
  EXPECT_TRUE(button->pressed());
  frame(10);
  // Both points lie inside the rectangle, so the move must not add a second true to the calls.
  in().moveTouch(4, Vec2(1650, 150));  // moving about on it holds it
  frame();
  EXPECT_TRUE(button->pressed());
  EXPECT_EQ(pedal->calls, (std::vector<bool>{true}));
  in().endTouch(4);
  frame();
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(pedal->calls, (std::vector<bool>{true, false}));
  EXPECT_EQ(button->pressCount(), 1);
}

TEST_F(HoldButtonTest, SlidingOffReleasesAndSlidingBackOnDoesNotPressAgain) {
  in().beginTouch(1, Vec2(1700, 200));
  frame();
  // x 1200 is 400 units left of the button's edge, so the release comes while the finger is still
  // down. Coming back needs a new touch to press again.
  in().moveTouch(1, Vec2(1200, 200));
  frame();
  EXPECT_FALSE(button->pressed());
  in().moveTouch(1, Vec2(1700, 200));
  frame();
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(pedal->calls, (std::vector<bool>{true, false}));
}

TEST_F(HoldButtonTest, FingerThatComesDownElsewhereOrATapBetweenFramesDoesNotPress) {
  in().beginTouch(1, Vec2(1200, 200));
  frame();
  in().moveTouch(1, Vec2(1700, 200));
  frame();
  // Begun and ended before the next frame, this touch is already over when the frame runs.
  in().beginTouch(2, Vec2(1700, 200));
  in().endTouch(2);
  frame();
  EXPECT_FALSE(button->pressed());
  EXPECT_TRUE(pedal->calls.empty());
}

TEST_F(HoldButtonTest, NotInteractableTakesNoPressAndDisabledWhileHeldReleases) {
  button->interactable = false;
  in().beginTouch(1, Vec2(1700, 200));
  frame();
  EXPECT_FALSE(button->pressed());
  // The refused finger is lifted before the button becomes interactable, so the press below can
  // only come from finger 2.
  in().endTouch(1);
  frame();
  button->interactable = true;
  in().beginTouch(2, Vec2(1700, 200));
  frame();
  ASSERT_TRUE(button->pressed());
  button->setEnabled(false);
  // No frame runs in between: disabling must itself call onRelease, or the pedal would stay down.
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(pedal->calls, (std::vector<bool>{true, false}));
}

TEST_F(HoldButtonTest, HiddenItTakesNoPress) {
  canvas->setActive(false);
  canvas->setActive(true);
  button->object().setActive(false);
  in().beginTouch(1, Vec2(1700, 200));
  frame();
  // Finger 1 is still down here, but it landed while the button was hidden, so showing the button
  // must not turn it into a press.
  button->object().setActive(true);
  frame();
  EXPECT_FALSE(button->pressed());
}

}  // namespace
}  // namespace touch_test
