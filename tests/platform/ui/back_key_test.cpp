// The back key presses the button of the topmost shown screen: the panel opened last, a panel of
// higher priority over the HUD, nothing at all on a panel that has no way back.
#include "platform/ui/back_key.h"
#include "platform/ui/key_button.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/platform_types.h"

namespace {

class BackKeyTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::registerUiTypes(types); }

  // A screen with a button of its own and a BackKey on it, shown.
  eng::Button* screen(const char* name, int priority, bool withButton = true) {
    eng::SceneObject* o = e.createObject(name);
    o->setActive(false);
    eng::Button* b = withButton ? o->addComponent<eng::Button>() : nullptr;
    o->addComponent<eng::BackKey>()->priority = priority;
    o->setActive(true);
    return b;
  }
  void back() {
    eng::Input& in = e.system<eng::Input>();
    in.setKey(eng::Input::kBackKey, true);
    e.step(0.02f);
    in.setKey(eng::Input::kBackKey, false);
    e.step(0.02f);
  }

  eng::TypeRegistry types;
  eng::Engine e{types};
};

TEST_F(BackKeyTest, TheScreenOnTopTakesTheKeyAndNothingUnderIt) {
  eng::Button* pause = screen("HUD Pause", 0);
  back();
  EXPECT_EQ(pause->clickCount(), 1) << "in play: the pause button";

  eng::Button* resume = screen("Pause Menu Resume", 10);
  back();
  EXPECT_EQ(resume->clickCount(), 1) << "a panel over the HUD";
  EXPECT_EQ(pause->clickCount(), 1);

  eng::Button* close = screen("Low Fuel Close", 10);
  back();
  EXPECT_EQ(close->clickCount(), 1) << "of equal panels, the one shown last";
  EXPECT_EQ(resume->clickCount(), 1);

  close->object().setActive(false);
  back();
  EXPECT_EQ(resume->clickCount(), 2) << "the one under it once it is gone";

  resume->object().setActive(false);
  back();
  EXPECT_EQ(pause->clickCount(), 2);
}

TEST_F(BackKeyTest, APanelWithNoWayBackHoldsTheKey) {
  eng::Button* pause = screen("HUD Pause", 0);
  screen("Level Failed", 10, /*withButton=*/false);
  back();
  EXPECT_EQ(pause->clickCount(), 0) << "the pause menu does not open over the failed panel";

  eng::Button* off = screen("Locked", 20);
  off->interactable = false;
  back();
  EXPECT_EQ(off->clickCount(), 0);
  EXPECT_EQ(pause->clickCount(), 0);
}

// A screen that acts on the key itself (a menu asking before the game closes), under panels
// that close on it.
class WayOut : public eng::Component {
 public:
  int asked = 0;

 protected:
  void onUpdate() override {
    if (engine().system<eng::Input>().keyDown(eng::Input::kBackKey) &&
        !engine().system<eng::BackKeyRouter>().tookKey())
      ++asked;
  }
};

TEST_F(BackKeyTest, TheScreenUnderAPanelDoesNotActOnTheKeyThePanelTook) {
  auto* menu = e.createObject("Menu")->addComponent<WayOut>();
  back();
  EXPECT_EQ(menu->asked, 1) << "nothing over the menu: the menu's own way out";

  eng::Button* close = screen("Panel Back", 0);
  close->addListener([close] { close->object().setActive(false); });
  back();
  EXPECT_EQ(close->clickCount(), 1);
  EXPECT_FALSE(close->object().activeSelf());
  EXPECT_EQ(menu->asked, 1) << "the panel closed, and that is all the key did";

  screen("Level Failed", 0, /*withButton=*/false);
  back();
  EXPECT_EQ(menu->asked, 1) << "a panel that holds the key holds it from the menu too";
  e.step(0.02f);
  EXPECT_FALSE(e.system<eng::BackKeyRouter>().tookKey()) << "only on the frame the key went down";
}

TEST_F(BackKeyTest, AHeldKeyPressesOnce) {
  eng::Button* pause = screen("HUD Pause", 0);
  eng::Input& in = e.system<eng::Input>();
  in.setKey(eng::Input::kBackKey, true);
  for (int i = 0; i < 5; ++i) e.step(0.02f);
  EXPECT_EQ(pause->clickCount(), 1);
}

}  // namespace

namespace {

// A key that presses a button: once a press, only while the button would take a tap.
TEST_F(BackKeyTest, AKeyButtonPressesItsButtonAsATapWould) {
  eng::SceneObject* o = e.createObject("Mini Map");
  o->setActive(false);
  auto* b = o->addComponent<eng::Button>();
  o->addComponent<eng::KeyButton>()->key = "M";
  o->setActive(true);
  eng::Input& in = e.system<eng::Input>();
  const auto tap = [&] {
    in.setKey("M", true);
    e.step(0.02f);
    e.step(0.02f);
    in.setKey("M", false);
    e.step(0.02f);
  };
  tap();
  EXPECT_EQ(b->clickCount(), 1);
  b->interactable = false;
  tap();
  EXPECT_EQ(b->clickCount(), 1);
  b->interactable = true;
  o->setActive(false);
  tap();
  EXPECT_EQ(b->clickCount(), 1) << "a hidden button is not pressed";
}

}  // namespace
