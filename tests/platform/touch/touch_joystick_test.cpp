// The on-screen stick: where the finger is from its centre, written into the input model's
// axes as the device's stick would be, and back to zero when let go.
#include "platform/touch/touch_joystick.h"
#include "touch_fixture.h"

namespace touch_test {
namespace {

class StickTest : public TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    stick = control<eng::TouchJoystick>("Stick", Vec2(300, 700), Vec2(300, 300));
  }
  eng::TouchJoystick* stick = nullptr;
};

struct PushCase {
  const char* name;
  Vec2 finger;  // offset from the centre
  Vec2 value;
};

class Push : public StickTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Push, WritesTheAxesFromTheFingersOffset) {
  in().beginTouch(1, Vec2(300, 700) + Vec2(0, 10));
  frame();
  in().moveTouch(1, Vec2(300, 700) + GetParam().finger);
  frame();
  EXPECT_NEAR(stick->value().x, GetParam().value.x, 1e-3f);
  EXPECT_NEAR(stick->value().y, GetParam().value.y, 1e-3f);
  EXPECT_NEAR(in().axis("Horizontal"), GetParam().value.x, 1e-3f);
  EXPECT_NEAR(in().axis("Vertical"), GetParam().value.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Stick, Push,
    ::testing::Values(PushCase{"HalfForward", Vec2(0, 75), Vec2(0, 0.5f)},
                      PushCase{"FullRight", Vec2(150, 0), Vec2(1, 0)},
                      // Past the rim it stays at full length, along the finger's way.
                      PushCase{"PastTheRim", Vec2(300, 400), Vec2(0.6f, 0.8f)},
                      PushCase{"InTheDeadZone", Vec2(10, -5), Vec2(0, 0)}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(StickTest, LetGoItWritesZeroOnceAndLeavesTheAxesToOthers) {
  in().beginTouch(1, Vec2(300, 775));
  frame();
  ASSERT_NEAR(in().axis("Vertical"), 0.5f, 1e-3f);
  in().endTouch(1);
  frame();
  EXPECT_EQ(in().axis("Vertical"), 0);
  EXPECT_FALSE(stick->held());
  in().setAxis("Vertical", 1);  // the keyboard, say
  frame(3);
  EXPECT_EQ(in().axis("Vertical"), 1);
}

}  // namespace
}  // namespace touch_test

namespace touch_test {
namespace {

// The knob laid out on the canvas follows the finger from where it rests and goes back there.
TEST_F(StickTest, ALaidOutKnobShowsWhereTheStickIs) {
  eng::SceneObject* knob = e.createObject("Knob", &stick->object());
  auto* layout = knob->addComponent<eng::RectLayout>();
  layout->anchoredPosition = Vec2(4, -2);
  layout->sizeDelta = Vec2(100, 100);
  stick->knob = knob;
  const auto knobCentre = [&] { return eng::RectLayout::rectOf(*knob).center(); };
  const Vec2 rest = knobCentre();
  in().beginTouch(1, Vec2(300, 700) + Vec2(0, 10));
  frame();
  in().moveTouch(1, Vec2(300, 700) + Vec2(150, 0));
  frame();
  EXPECT_NEAR(knobCentre().x - rest.x, 150, 1e-3f) << "at the rim, full right";
  EXPECT_NEAR(knobCentre().y - rest.y, 0, 1e-3f);
  in().endTouch(1);
  frame();
  EXPECT_NEAR(glm::distance(knobCentre(), rest), 0, 1e-3f);
}

}  // namespace
}  // namespace touch_test
