// Touches pressing buttons: which button a point reaches, and when a press counts.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/platform_types.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_input.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_pointer.h"

namespace {

using eng::Vec2;

class Pointer : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::registerPlatformTypes();
    // A 1920 x 1080 canvas shown on a 1280 x 720 screen: screen pixels are 1.5 canvas units.
    canvas = e.createObject("Canvas");
    canvas->addComponent<eng::Canvas>()->size = {1920, 1080};
    e.system<eng::UiPointer>().setScreenSize({1280, 720});
  }
  // A 200 x 100 widget centred at a canvas point.
  template <class W = eng::Button>
  W* widget(const char* name, Vec2 center, eng::SceneObject* parent = nullptr) {
    eng::SceneObject* o = e.createObject(name, parent ? parent : canvas);
    auto* l = o->addComponent<eng::RectLayout>();
    l->anchorMin = l->anchorMax = {0, 0};
    l->anchoredPosition = center;
    l->sizeDelta = {200, 100};
    return o->addComponent<W>();
  }
  eng::Button* button(const char* name, Vec2 center, eng::SceneObject* parent = nullptr) {
    return widget<eng::Button>(name, center, parent);
  }
  void tap(int id, Vec2 p) {
    in().beginTouch(id, p);
    in().endTouch(id);
    e.step(0.02f);
  }
  eng::Input& in() { return e.system<eng::Input>(); }
  eng::Engine e;
  eng::SceneObject* canvas = nullptr;
};

TEST_F(Pointer, ATouchThatBeginsAndEndsOnAButtonPressesIt) {
  eng::Button* play = button("Play", {300, 300});  // screen (200, 200)
  in().beginTouch(1, {200, 200});
  e.step(0.02f);
  EXPECT_EQ(play->clickCount(), 0) << "a press counts when the finger lifts";
  in().endTouch(1);
  e.step(0.02f);
  EXPECT_EQ(play->clickCount(), 1);
  // A tap inside one frame counts too; a touch off every button does nothing.
  in().beginTouch(2, {210, 190});
  in().endTouch(2);
  in().beginTouch(3, {600, 600});
  in().endTouch(3);
  e.step(0.02f);
  EXPECT_EQ(play->clickCount(), 2);
}

TEST_F(Pointer, SlidingOffBeforeLiftingCancels) {
  eng::Button* play = button("Play", {300, 300});
  in().beginTouch(1, {200, 200});
  e.step(0.02f);
  in().moveTouch(1, {500, 500});
  e.step(0.02f);
  in().endTouch(1);
  e.step(0.02f);
  EXPECT_EQ(play->clickCount(), 0);
}

TEST_F(Pointer, TheTopmostButtonTakesThePress) {
  eng::Button* below = button("Below", {300, 300});
  eng::Button* above = button("Above", {350, 300});  // later in the scene: drawn on top
  EXPECT_EQ(e.system<eng::UiPointer>().buttonAt({220, 200}), above);  // canvas (330, 300)
  EXPECT_EQ(e.system<eng::UiPointer>().buttonAt({140, 200}), below);  // canvas (210, 300)
  // A disabled button on top still covers the one below; a switched-off one does not.
  above->interactable = false;
  EXPECT_EQ(e.system<eng::UiPointer>().buttonAt({220, 200}), above);
  above->object().setActive(false);
  EXPECT_EQ(e.system<eng::UiPointer>().buttonAt({220, 200}), below);
  // A canvas with a higher sorting order is on top of this one whatever the scene order.
  eng::SceneObject* popup = e.createObject("Popup");
  auto* pc = popup->addComponent<eng::Canvas>();
  pc->size = {1920, 1080};
  pc->sortingOrder = 5;
  eng::Button* ok = button("Ok", {300, 300}, popup);
  eng::SceneObject* later = e.createObject("Later");
  later->addComponent<eng::Canvas>()->size = {1920, 1080};
  button("Hidden", {300, 300}, later);
  EXPECT_EQ(e.system<eng::UiPointer>().buttonAt({200, 200}), ok);
}

TEST_F(Pointer, ImagesPassPressesToTheirButtonAndPanelsSwallowThem) {
  eng::Button* play = button("Play", {300, 300});
  // The button's own background, a child image covering it, passes the press on.
  eng::SceneObject* bg = e.createObject("Background", &play->object());
  bg->addComponent<eng::Image>();  // no layout: the button's rectangle
  EXPECT_EQ(e.system<eng::UiPointer>().buttonAt({200, 200}), play);
  // A panel drawn over it swallows the press, unless its image takes none.
  eng::SceneObject* panel = e.createObject("Panel", canvas);
  eng::Image* shade = panel->addComponent<eng::Image>();  // the whole canvas
  EXPECT_EQ(e.system<eng::UiPointer>().buttonAt({200, 200}), nullptr);
  shade->raycastTarget = false;
  EXPECT_EQ(e.system<eng::UiPointer>().buttonAt({200, 200}), play);
  shade->raycastTarget = true;
  panel->setActive(false);
  EXPECT_EQ(e.system<eng::UiPointer>().buttonAt({200, 200}), play);
}

TEST_F(Pointer, ATapFlipsAToggleAndSlidingOffDoesNot) {
  auto* sound = widget<eng::Toggle>("Sound", {300, 300});  // screen (200, 200)
  ASSERT_TRUE(sound->isOn());
  tap(1, {200, 200});
  EXPECT_FALSE(sound->isOn());
  in().beginTouch(2, {200, 200});
  e.step(0.02f);
  in().moveTouch(2, {600, 600});
  in().endTouch(2);
  e.step(0.02f);
  EXPECT_FALSE(sound->isOn());
  sound->interactable = false;
  tap(3, {200, 200});
  EXPECT_FALSE(sound->isOn());
  EXPECT_EQ(e.system<eng::UiPointer>().widgetAt({200, 200}), sound) << "it still takes the press";
}

TEST_F(Pointer, ASliderFollowsTheTouchFromWhereItBeginsUntilItLifts) {
  // Canvas x 200..400 is screen x 133.3..266.7.
  auto* volume = widget<eng::Slider>("Volume", {300, 300});
  volume->minValue = 0;
  volume->maxValue = 10;
  std::vector<float> heard;
  volume->onValueChanged().add([&](float v) { heard.push_back(v); });
  in().beginTouch(1, {200, 200});  // the middle
  e.step(0.02f);
  EXPECT_NEAR(volume->value(), 5, 1e-3);
  in().moveTouch(1, {1000, 200});  // far past the right edge: the maximum
  e.step(0.02f);
  EXPECT_NEAR(volume->value(), 10, 1e-3);
  EXPECT_EQ(e.system<eng::UiPointer>().armed(1), volume);
  in().moveTouch(1, {0, 600});  // off the slider it still follows, clamped
  in().endTouch(1);
  e.step(0.02f);
  EXPECT_NEAR(volume->value(), 0, 1e-3);
  EXPECT_EQ(e.system<eng::UiPointer>().armed(1), nullptr);
  EXPECT_EQ(heard.size(), 3u);
  volume->interactable = false;
  in().beginTouch(2, {250, 200});
  e.step(0.02f);
  EXPECT_NEAR(volume->value(), 0, 1e-3);
}

TEST_F(Pointer, ATappedTextInputTakesTheFocusUntilAPressLandsElsewhere) {
  auto* name = widget<eng::TextInput>("Name", {300, 300});
  eng::Button* ok = button("Ok", {900, 300});  // screen (600, 200)
  std::vector<std::string> ended;
  name->onEndEdit().add([&](const std::string& t) { ended.push_back(t); });
  eng::UiPointer& pointer = e.system<eng::UiPointer>();
  tap(1, {200, 200});
  EXPECT_EQ(pointer.focused(), name);
  name->setText("Ada");
  tap(2, {200, 200});  // on the field again: still editing
  EXPECT_EQ(pointer.focused(), name);
  EXPECT_TRUE(ended.empty());
  tap(3, {600, 200});  // the button takes its press and the edit ends
  EXPECT_EQ(pointer.focused(), nullptr);
  EXPECT_EQ(ok->clickCount(), 1);
  EXPECT_EQ(ended, std::vector<std::string>{"Ada"});
  name->interactable = false;
  tap(4, {200, 200});
  EXPECT_EQ(pointer.focused(), nullptr);
  // A destroyed field lets the focus go.
  name->interactable = true;
  tap(5, {200, 200});
  e.destroyImmediate(&name->object());
  EXPECT_EQ(pointer.focused(), nullptr);
}

TEST_F(Pointer, TheKeyboardWorksOnTheFocusedFieldWholeCharactersAtATime) {
  auto* name = widget<eng::TextInput>("Name", {300, 300});
  eng::UiPointer& pointer = e.system<eng::UiPointer>();
  pointer.typeText("no field");  // nothing has the focus: nothing changes
  EXPECT_EQ(name->text(), "");
  tap(1, {200, 200});
  pointer.typeText("Zo\xC3\xAB");
  EXPECT_EQ(name->text(), "Zo\xC3\xAB");
  pointer.eraseText();  // the two bytes of the last character go together
  EXPECT_EQ(name->text(), "Zo");
  // A field that takes no typing is not erased either.
  name->interactable = false;
  pointer.eraseText();
  pointer.typeText("x");
  EXPECT_EQ(name->text(), "Zo");
  name->interactable = true;
  pointer.endEdit();
  EXPECT_EQ(pointer.focused(), nullptr);
}

}  // namespace
