// Desktop keys and gamepads onto the engine's input model.
#include "frontend/input_map.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace {

// Drives the map by key names alone, with no SDL and no window, and reads the result from the
// engine's input system.
class Keys : public ::testing::Test {
 protected:
  eng::Input& in() { return e.system<eng::Input>(); }
  eng::Engine e;
  // Has to stay below e: members are made in the order they are declared, and in() reaches into e
  // while the map is being built.
  fe::InputMap map{in()};
};

TEST_F(Keys, WasdAndTheArrowsMakeTheAxesAndOppositesCancel) {
  map.key("W", true);
  EXPECT_EQ(in().axis("Vertical"), 1);
  // W counts +1 and Down -1, so together they give 0. Letting go of W must then leave Down's -1
  // and not a stale 0.
  map.key("Down", true);
  EXPECT_EQ(in().axis("Vertical"), 0);
  map.key("W", false);
  EXPECT_EQ(in().axis("Vertical"), -1);
  map.key("A", true);
  map.key("Left", true);  // two keys one way are still full, not double
  EXPECT_EQ(in().axis("Horizontal"), -1);
  map.key("A", false);
  EXPECT_EQ(in().axis("Horizontal"), -1);
  map.key("Left", false);
  map.key("Down", false);
  EXPECT_EQ(in().axis("Horizontal"), 0);
  EXPECT_EQ(in().axis("Vertical"), 0);
}

TEST_F(Keys, KeysAreHeldByNameAndTheirActionsToo) {
  map.key("Space", true);
  EXPECT_TRUE(in().key("Space"));
  EXPECT_TRUE(in().key("Handbrake"));
  EXPECT_TRUE(in().keyDown("Handbrake"));
  // F and E both stand for GetInOut. The action is let go only with the last of its keys, and only
  // then does keyUp report it.
  map.key("F", true);
  map.key("E", true);
  map.key("F", false);
  EXPECT_TRUE(in().key("GetInOut")) << "E still holds it";
  map.key("E", false);
  EXPECT_FALSE(in().key("GetInOut"));
  EXPECT_TRUE(in().keyUp("GetInOut"));
}

TEST_F(Keys, EscapeIsTheBackKeyAndGoesDownOncePerPress) {
  map.key("Escape", true);
  map.key("Escape", true);  // key repeat
  EXPECT_TRUE(in().keyDown(eng::Input::kBackKey));
  // keyDown is true only until the engine steps, while key stays true for as long as it is held.
  // Without the step the two could not be told apart.
  e.step(0.02f);
  EXPECT_FALSE(in().keyDown(eng::Input::kBackKey));
  EXPECT_TRUE(in().key(eng::Input::kBackKey));
  map.key("Escape", false);
  EXPECT_FALSE(in().key(eng::Input::kBackKey));
  map.key("Escape", false);  // a release never pressed changes nothing
  EXPECT_FALSE(in().keyUp("Escape") && in().key("Escape"));
}

TEST_F(Keys, AGamepadAddsToTheKeysAndPressesActions) {
  // The stick's value is added to the keys' and the sum is limited: 0.4 + 1 = 1.4 becomes 1, and
  // 0.4 - 1 = -0.6 stays as it is.
  map.gamepadAxis("Horizontal", 0.4f);
  EXPECT_FLOAT_EQ(in().axis("Horizontal"), 0.4f);
  map.key("D", true);
  EXPECT_FLOAT_EQ(in().axis("Horizontal"), 1) << "clamped";
  map.key("D", false);
  map.key("A", true);
  EXPECT_FLOAT_EQ(in().axis("Horizontal"), -0.6f);
  // The pad's button and the space bar hold the same action, so the count of holders has to run
  // across both devices.
  map.gamepadButton("a", true);
  map.key("Space", true);
  map.gamepadButton("a", false);
  EXPECT_TRUE(in().key("Handbrake")) << "the space bar still holds it";
  map.gamepadButton("b", true);
  EXPECT_TRUE(in().key(eng::Input::kBackKey));
}

TEST_F(Keys, LettingGoOfEverythingLeavesNothingHeld) {
  map.key("W", true);
  map.key("Space", true);
  map.gamepadButton("y", true);
  map.gamepadAxis("Horizontal", 1);
  // The stick's last value has to be cleared as well as the keys, since no further event for it
  // arrives here to bring the axis back to 0.
  map.releaseAll();
  EXPECT_FALSE(in().anyKey());
  EXPECT_EQ(in().axis("Vertical"), 0);
  EXPECT_EQ(in().axis("Horizontal"), 0);
}

TEST(KeyTables, EveryActionHasAKeyAndNoKeyServesTwoActions) {
  // Shared by both loops, so a key used by an action is also refused on an axis, and one key
  // cannot sit on both sides of an axis or on two axes.
  std::vector<std::string_view> seen;
  for (const fe::ActionBinding& b : fe::actionBindings()) {
    EXPECT_FALSE(b.keys.empty()) << b.action;
    EXPECT_FALSE(b.help.empty()) << b.action;
    for (std::string_view k : b.keys) {
      EXPECT_EQ(std::count(seen.begin(), seen.end(), k), 0) << k;
      seen.push_back(k);
    }
  }
  for (const fe::AxisBinding& a : fe::axisBindings())
    for (const auto* side : {&a.negative, &a.positive})
      for (std::string_view k : *side) {
        EXPECT_EQ(std::count(seen.begin(), seen.end(), k), 0) << k;
        seen.push_back(k);
      }
}

}  // namespace
