// The colour wheel: the colours it stands for, and picking them with a finger as the pointer does.
#include "platform/ui/color_wheel.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/platform_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_pointer.h"

namespace {

using eng::Color;
using eng::ColorWheel;
using eng::Vec2;

void expectColor(const Color& got, const Color& want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 1e-3) << what;
  EXPECT_NEAR(got.g, want.g, 1e-3) << what;
  EXPECT_NEAR(got.b, want.b, 1e-3) << what;
}

TEST(ColorWheelColours, HueSaturationAndValueGiveTheColoursOfTheWheel) {
  const struct {
    const char* what;
    float h, s, v;
    Color rgb;
  } cases[] = {
      {"red at 0", 0, 1, 1, {1, 0, 0, 1}},
      {"yellow at 60", 60, 1, 1, {1, 1, 0, 1}},
      {"green at 120", 120, 1, 1, {0, 1, 0, 1}},
      {"cyan at 180", 180, 1, 1, {0, 1, 1, 1}},
      {"blue at 240", 240, 1, 1, {0, 0, 1, 1}},
      {"magenta at 300", 300, 1, 1, {1, 0, 1, 1}},
      {"orange half way to yellow", 30, 1, 1, {1, 0.5f, 0, 1}},
      {"white at the centre", 200, 0, 1, {1, 1, 1, 1}},
      {"pale red half way out", 0, 0.5f, 1, {1, 0.5f, 0.5f, 1}},
      {"dark blue at half value", 240, 1, 0.5f, {0, 0, 0.5f, 1}},
      {"black at no value", 90, 1, 0, {0, 0, 0, 1}},
      {"round the circle again", 360 + 120, 1, 1, {0, 1, 0, 1}},
      {"and back", -120, 1, 1, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    expectColor(ColorWheel::hsvToRgb(c.h, c.s, c.v), c.rgb, c.what);
    // And back again to the same colour (the hue of a grey is not kept by the colour alone).
    const eng::Vec3 hsv = ColorWheel::rgbToHsv(c.rgb);
    expectColor(ColorWheel::hsvToRgb(hsv.x, hsv.y, hsv.z), c.rgb, c.what);
  }
}

// A wheel of 200 x 200 canvas units centred at canvas (300, 300) on a 1920 x 1080 canvas shown
// on a 1280 x 720 screen: its centre is at screen (200, 200), its radius 66.7 screen pixels.
class Wheel : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::registerPlatformTypes();
    eng::SceneObject* canvas = e.createObject("Canvas");
    canvas->addComponent<eng::Canvas>()->size = {1920, 1080};
    e.system<eng::UiPointer>().setScreenSize({1280, 720});
    eng::SceneObject* o = e.createObject("Picker", canvas);
    auto* l = o->addComponent<eng::RectLayout>();
    l->anchorMin = l->anchorMax = {0, 0};
    l->anchoredPosition = {300, 300};
    l->sizeDelta = {200, 200};
    wheel = o->addComponent<ColorWheel>();
    wheel->onColorChanged().add([this](const Color& c) { heard.push_back(c); });
  }
  eng::Input& in() { return e.system<eng::Input>(); }
  void step() { e.step(0.02f); }

  static constexpr float kRadius = 200.0f / 3;
  eng::Engine e;
  ColorWheel* wheel = nullptr;
  std::vector<Color> heard;
};

TEST_F(Wheel, AFingerPicksTheColourUnderItFromWhereItBeginsUntilItLifts) {
  EXPECT_EQ(e.system<eng::UiPointer>().widgetAt({200, 200}), wheel) << "the wheel takes presses";
  in().beginTouch(1, {200, 200 + kRadius});  // straight up at the rim: 90 degrees
  step();
  EXPECT_NEAR(wheel->hue(), 90, 0.1);
  EXPECT_NEAR(wheel->saturation(), 1, 1e-3);
  expectColor(wheel->color(), ColorWheel::hsvToRgb(90, 1, 1), "chartreuse");
  in().moveTouch(1, {200 - kRadius / 2, 200});  // half way out to the left: pale cyan
  step();
  EXPECT_NEAR(wheel->hue(), 180, 0.1);
  EXPECT_NEAR(wheel->saturation(), 0.5, 1e-3);
  in().moveTouch(1, {200 + 5 * kRadius, 200});  // far off to the right: red at the rim
  in().endTouch(1);
  step();
  EXPECT_NEAR(wheel->hue(), 0, 0.1);
  EXPECT_NEAR(wheel->saturation(), 1, 1e-3);
  ASSERT_EQ(heard.size(), 3u) << "one change heard for each place the finger was";
  expectColor(heard.back(), {1, 0, 0, 1}, "the last heard");
  EXPECT_EQ(e.system<eng::UiPointer>().armed(1), nullptr);

  // The same place again picks the same colour: nothing new to hear.
  in().beginTouch(2, {200 + kRadius, 200});
  in().endTouch(2);
  step();
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(Wheel, TheBrightnessStaysAsSetAndAWheelThatIsNotInteractablePicksNothing) {
  wheel->setValue(0.5f);
  in().beginTouch(1, {200, 200 - kRadius});  // straight down: 270 degrees
  in().endTouch(1);
  step();
  expectColor(wheel->color(), {0.25f, 0, 0.5f, 1}, "violet at half brightness");
  wheel->interactable = false;
  in().beginTouch(2, {200 + kRadius, 200});
  in().endTouch(2);
  step();
  EXPECT_NEAR(wheel->hue(), 270, 0.1);
  EXPECT_EQ(e.system<eng::UiPointer>().widgetAt({200, 200}), wheel) << "it still takes presses";
  wheel->object().setActive(false);
  EXPECT_EQ(e.system<eng::UiPointer>().widgetAt({200, 200}), nullptr);
}

TEST_F(Wheel, AColourSetFromCodeIsTakenApartIntoTheWheelsOwnTerms) {
  wheel->setColor({0, 0.5f, 0.5f, 1});
  EXPECT_NEAR(wheel->hue(), 180, 1e-3);
  EXPECT_NEAR(wheel->saturation(), 1, 1e-3);
  EXPECT_NEAR(wheel->value(), 0.5, 1e-3);
  wheel->setColor({0.3f, 0.3f, 0.3f, 1});  // a grey keeps the hue it had
  EXPECT_NEAR(wheel->hue(), 180, 1e-3);
  EXPECT_NEAR(wheel->saturation(), 0, 1e-3);
  EXPECT_FALSE(wheel->pickAt({NAN, 0}));
  wheel->setSaturation(7);  // clamped
  EXPECT_NEAR(wheel->saturation(), 1, 1e-3);
  EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
