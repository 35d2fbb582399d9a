// The front end driven as a person would: real SDL events pushed into SDL's queue, one frame at a
// time, and what the game made of them.
#include "frontend/front_end.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "front_end_fixture.h"
#include "frontend/ad_overlay.h"
#include "frontend/frontend_error.h"
#include "frontend/screen_keyboard.h"
#include "gametypes/register_game.h"
#include "platform/ads/ad_service.h"
#include "platform/core/log.h"
#include "platform/input/device.h"
#include "platform/input/input.h"
#include "platform/scene/file_scene_source.h"
#include "platform/settings/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_pointer.h"

namespace {

using fe::testing::kH;
using fe::testing::kW;
using fe::testing::Playing;

// Press and release are handled in separate frames, so the test can look at the status between
// them. The aim is y 165 from the top, which is 15 up from the bottom and well inside Go's 6.7 to
// 26.7.
TEST_F(Playing, AMouseClickOnTheGoButtonRunsItsOperation) {
  ASSERT_NO_FATAL_FAILURE(loadSandbox());
  frames(1);
  ASSERT_EQ(text("/Canvas/Status")->text, "Press Go to start");
  // Go is 300 x 120 of 1920 x 1080 canvas units, centred 100 up from the bottom: on a 320 x 180
  // window, x 135..185 and 6.7..26.7 up, which is y 153..173 from the top.
  mouse(SDL_MOUSEMOTION, 20, 20);
  click(20, 20);  // off the button
  frames(1);
  EXPECT_EQ(text("/Canvas/Status")->text, "Press Go to start");
  mouse(SDL_MOUSEMOTION, 160, 165);
  mouse(SDL_MOUSEBUTTONDOWN, 160, 165);
  frames(1);
  EXPECT_EQ(text("/Canvas/Status")->text, "Press Go to start") << "a press counts on release";
  mouse(SDL_MOUSEBUTTONUP, 160, 165);
  frames(1);
  EXPECT_EQ(text("/Canvas/Status")->text, "Crates away!");
}

TEST_F(Playing, KeysReachTheGameAsAxesAndNamedKeysAndTheHelpKeyStaysOurs) {
  // No scene is loaded here: the input system belongs to the engine, and the front end feeds it
  // either way.
  eng::Input& in = e.system<eng::Input>();
  key(SDLK_w, true);
  key(SDLK_SPACE, true);
  frames(1);
  EXPECT_EQ(in.axis("Vertical"), 1);
  EXPECT_TRUE(in.key("Handbrake"));
  // Space is left down on purpose: only W's release may bring the vertical axis back to 0.
  key(SDLK_w, false);
  key(SDLK_ESCAPE, true);
  frames(1);
  EXPECT_EQ(in.axis("Vertical"), 0);
  EXPECT_TRUE(in.key(eng::Input::kBackKey));
  EXPECT_FALSE(game->helpShown());
  // Down and up are both queued before one frame, so even a tap shorter than a frame has to switch
  // the help on.
  key(SDLK_F1, true);
  key(SDLK_F1, false);
  frames(1);
  EXPECT_TRUE(game->helpShown());
  EXPECT_FALSE(in.key("F1"));
}

TEST_F(Playing, TheGameHoldsWhileTheWindowIsInTheBackground) {
  ASSERT_NO_FATAL_FAILURE(loadSandbox());
  // D goes down and never comes up in this test, so the axis can only return to 0 because losing
  // the focus lets go of held keys.
  key(SDLK_d, true);
  frames(2);
  const long before = e.time().frameCount();
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  frames(3);
  EXPECT_TRUE(game->suspended());
  EXPECT_EQ(e.time().frameCount(), before) << "no steps while away";
  EXPECT_EQ(e.system<eng::Input>().axis("Horizontal"), 0) << "nothing stays held";
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  frames(1);
  EXPECT_FALSE(game->suspended());
  // Exactly one step for the first frame back: the three frames spent away are not caught up on.
  EXPECT_EQ(e.time().frameCount(), before + 1);
}

TEST_F(Playing, TheScreenStaysOnWhileTheGameInFrontAsksForIt) {
  ASSERT_NO_FATAL_FAILURE(loadSandbox());
  frames(1);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "the screen may sleep unless the game asks";
  // The request is made once on the device and stays set. What the test watches is how each frame
  // turns it, together with the window's focus, into SDL's screen saver state.
  eng::Device& device = e.system<eng::Device>();
  device.setScreenKeptOn(true);
  frames(1);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  frames(1);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "not for a game in the background";
  // The game does not ask again after coming back: its earlier request still stands and is applied
  // on the next frame.
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  frames(1);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  device.setScreenKeptOn(false);
  frames(1);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(Playing, AFullScreenAdFromTheAdServiceCoversTheGameUntilItsCloseButtonIsPressed) {
  ASSERT_NO_FATAL_FAILURE(loadSandbox());
  // The ad units are read from Settings::instance(), which is shared, and not from the fixture's
  // own settings member. It is reset before the override so nothing left over mixes in, and again
  // at the end so later tests do not see this ad unit.
  eng::Settings::instance().reset();
  ASSERT_TRUE(
      eng::Settings::instance().applyOverride("ads.units=int: load=0, show=2, closable=1, stay"));
  eng::AdService& ads = e.system<eng::AdService>();
  ads.initialize({});
  // Initialisation finishes while frames run, so the loop waits for it, but for 200 frames at
  // most, a little over three seconds of game time, so that a failure ends the test instead of
  // hanging it.
  for (int i = 0; i < 200 && !ads.isInitialized(); ++i) frames(1);
  ASSERT_TRUE(ads.isInitialized());
  auto ad = ads.createInterstitial("int");
  ad->load(eng::AdRequest{});
  frames(2);
  ASSERT_TRUE(ad->isLoaded());
  ad->show();
  frames(2);
  ASSERT_TRUE(ads.display());
  // A click on Go lands on the ad, not the game.
  click(160, 165);
  frames(1);
  EXPECT_EQ(text("/Canvas/Status")->text, "Press Go to start");
  const eng::UiRect close = fe::adCloseButtonRect({float(kW), float(kH)});
  // The overlay's rectangles count y up from the bottom and SDL's mouse counts it down from the
  // top, so y is turned over with kH: a centre 170 up would be clicked at 10.
  const int cx = int(close.center().x), cy = kH - int(close.center().y);
  click(cx, cy);
  frames(1);
  EXPECT_TRUE(ads.display()) << "not closable before its first second";
  // The early click came about 4 frames after show(), some 0.07 seconds in. These 60 frames bring
  // the ad's time to about 64 frames, just past the one second that closable=1 asks for.
  frames(60);
  click(cx, cy);
  frames(1);
  EXPECT_FALSE(ads.display());
  // The same point that did nothing under the ad now reaches Go, which shows that the ad took the
  // earlier click rather than the spot being wrong.
  click(160, 165);
  frames(1);
  EXPECT_EQ(text("/Canvas/Status")->text, "Crates away!");
  eng::Settings::instance().reset();
}

// Builds its own small scene instead of loading one. The canvas has the window's size, so one
// canvas unit is one pixel and the tests can click at positions read straight off the layout.
class Typing : public Playing {
 protected:
  // A name field across the top of a 320 x 180 canvas, and a button below.
  void SetUp() override {
    Playing::SetUp();
    // GTEST_SKIP in the base only returns from the base's SetUp, so this one still runs on and has
    // to stop by itself when no game was made.
    if (!game) return;
    eng::SceneObject* canvas = e.createObject("Canvas");
    canvas->addComponent<eng::Canvas>()->size = {kW, kH};
    eng::SceneObject* field = e.createObject("Name", canvas);
    auto* l = field->addComponent<eng::RectLayout>();
    // Anchored to the middle of the top edge and moved 20 down, which puts the field at 160, 20 in
    // SDL's coordinates, where the tests click and tap.
    l->anchorMin = l->anchorMax = {0.5f, 1};
    l->anchoredPosition = {0, -20};
    l->sizeDelta = {200, 30};
    input = field->addComponent<eng::TextInput>();
    input->setCharacterLimit(8);
    eng::SceneObject* label = e.createObject("Text", field);
    input->textComponent = label->addComponent<eng::Text>();
    e.step(0.02f);
  }
  // Owned by the field's object in the engine, not by the fixture. It stays null when SetUp
  // returns early.
  eng::TextInput* input = nullptr;
};

TEST_F(Typing, AClickedFieldTakesTypedTextUntilEnter) {
  click(160, 20);
  frames(1);
  ASSERT_EQ(e.system<eng::UiPointer>().focused(), input);
  SDL_Event ev{};
  // SDL reports typed text apart from key presses. The text sits in a fixed array inside the
  // event, so it is written with a bound; in UTF-8 this word is 5 bytes, the last letter taking
  // two.
  ev.text.type = SDL_TEXTINPUT;
  ev.text.windowID = game->window().id();
  std::snprintf(ev.text.text, sizeof ev.text.text, "%s", "Adaä");
  ASSERT_EQ(SDL_PushEvent(&ev), 1);
  key(SDLK_w, true);  // typing, not driving
  frames(1);
  EXPECT_EQ(input->text(), "Adaä");
  EXPECT_EQ(e.system<eng::Input>().axis("Vertical"), 0);
  // Has to remove both bytes of the last letter, from 5 bytes down to 3; taking one would leave
  // half a character behind.
  key(SDLK_BACKSPACE, true);
  frames(1);
  EXPECT_EQ(input->text(), "Ada") << "one character, however many bytes";
  key(SDLK_RETURN, true);
  frames(1);
  EXPECT_EQ(e.system<eng::UiPointer>().focused(), nullptr);
}

TEST_F(Typing, AFingerOnTheFieldBringsUpTheScreenKeyboard) {
  // The finger helper takes pixels and divides them by the window's size, because SDL gives touch
  // positions as fractions from 0 to 1.
  finger(SDL_FINGERDOWN, 7, 160, 20);
  finger(SDL_FINGERUP, 7, 160, 20);
  frames(1);
  ASSERT_EQ(e.system<eng::UiPointer>().focused(), input);
  // Tap every key of "hi" where the keyboard shows it.
  for (const char* letter : {"h", "i"}) {
    // Asks the keyboard itself where its keys are, so the test holds when the layout changes. Key
    // rectangles count y from the bottom, hence kH - c.y for the touch.
    for (const fe::ScreenKey& k : fe::ScreenKeyboard::layout({float(kW), float(kH)})) {
      if (k.text != letter) continue;
      const eng::Vec2 c = k.rect.center();
      finger(SDL_FINGERDOWN, 8, c.x, kH - c.y);
      finger(SDL_FINGERUP, 8, c.x, kH - c.y);
    }
    // One frame for each letter, so a tap is dealt with before the next one is queued.
    frames(1);
  }
  EXPECT_EQ(input->text(), "hi");
  EXPECT_EQ(e.system<eng::UiPointer>().focused(), input) << "keys do not take the focus away";
}

}  // namespace
