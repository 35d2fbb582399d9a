// The colour picker prepares the wheel the showroom reads: its starting colour, its size, the
// colour picked last, and showing it for the menus, which switch it on the hub.
#include "character/color_picker.h"

#include <gtest/gtest.h>

#include "base/game_events.h"
#include "character_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"

namespace {

using character_testing::CharacterTest;

// Sets a picker up, switches it on and reads both sides back: the starting colour goes from picker
// to wheel, and a pick on the wheel returns as the picker's last colour. The second test reaches
// pickers through a raised event that carries an object and an on or off flag. The wheel is never
// a child of the picker, so it can still be checked after the picker is destroyed.
TEST_F(CharacterTest, ThePickerStartsTheWheelAndFollowsWhatThePlayerPicks) {
  eng::SceneObject* canvas = e.createObject("Canvas");
  canvas->addComponent<eng::Canvas>()->size = {1920, 1080};
  eng::SceneObject* w = e.createObject("Wheel", canvas);
  auto* layout = w->addComponent<eng::RectLayout>();
  // With both anchors on one point the wheel does not stretch with the canvas, so its size is
  // exactly sizeDelta, 240 by 200.
  layout->anchorMin = layout->anchorMax = {0, 0};
  layout->sizeDelta = {240, 200};
  auto* wheel = w->addComponent<eng::ColorWheel>();
  eng::SceneObject* o = inactive("Picker");
  auto* picker = o->addComponent<ColorPicker>();
  picker->fcp = wheel;
  picker->setSetColor({0, 0, 1, 1});
  picker->setShowPicker(false);
  o->setActive(true);
  EXPECT_FALSE(w->activeSelf()) << "hidden until the menu switches it on";
  EXPECT_NEAR(wheel->hue(), 240, 1e-3);
  EXPECT_EQ(picker->textureWidth, 240);
  EXPECT_EQ(picker->textureHeight, 200);
  picker->setShowPicker(true);
  EXPECT_TRUE(w->activeSelf());
  wheel->pickAt({-1, 0});  // cyan at the left of the rim
  EXPECT_NEAR(picker->lastSetColor.r, 0, 1e-3);
  EXPECT_NEAR(picker->lastSetColor.g, 1, 1e-3);
  EXPECT_NEAR(picker->color().b, 1, 1e-3);
  e.destroyImmediate(o);
  wheel->pickAt({1, 0});  // heard by nobody now
  EXPECT_NEAR(wheel->color().r, 1, 1e-3);
}

// Both pickers hear the same event, so switching off just one shows that the object named in it
// decides which reacts.
TEST_F(CharacterTest, TheMenuSwitchesThePickerItNames) {
  auto picker = [&](const char* name) {
    eng::SceneObject* w = e.createObject(std::string(name) + " Wheel");
    eng::SceneObject* o = inactive(name);
    auto* p = o->addComponent<ColorPicker>();
    p->fcp = w->addComponent<eng::ColorWheel>();
    o->setActive(true);
    return p;
  };
  ColorPicker* showroom = picker("Showroom");
  ColorPicker* other = picker("Other");
  e.events().raise(ColorPickerWanted{&showroom->object(), false});
  EXPECT_FALSE(showroom->showPicker());
  EXPECT_FALSE(showroom->fcp->object().activeSelf());
  EXPECT_TRUE(other->showPicker()) << "a picker the menu does not name is left as it is";
  e.events().raise(ColorPickerWanted{&showroom->object(), true});
  EXPECT_TRUE(showroom->fcp->object().activeSelf());
  // Gone, it hears nothing.
  eng::SceneObject* wheel = &showroom->fcp->object();
  // Both pointers are taken while the picker lives, since showroom dangles after the destruction.
  eng::SceneObject* gone = &showroom->object();
  e.destroyImmediate(gone);
  e.events().raise(ColorPickerWanted{nullptr, false});
  EXPECT_TRUE(wheel->activeSelf());
}

}  // namespace
