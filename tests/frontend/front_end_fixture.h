#pragma once
// The front end on a small offscreen window with every game type registered, as the play command
// has it, and real SDL events pushed into SDL's queue: the mouse, keys, fingers and the window's
// own events, a frame at a time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "frontend/front_end.h"
#include "frontend/frontend_error.h"
#include "gametypes/register_game.h"
#include "gl_fixture.h"
#include "platform/core/engine.h"
#include "platform/scene/file_scene_source.h"
#include "platform/settings/settings.h"
#include "platform/ui/text.h"

namespace fe::testing {

inline constexpr int kW = 320, kH = 180;

class Playing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every type and clip a scene may name, as the play command registers them.
    registerGameTypes(eng::TypeRegistry::global());
    fe::testing::useOffscreenVideo();
    settings.set("window.width", kW);
    settings.set("window.height", kH);
    settings.set("window.vsync", false);
    fe::FrontEndOptions o;
    o.audio = false;
    try {
      game = std::make_unique<fe::FrontEnd>(e, settings, o);
    } catch (const fe::FrontendError& err) {
      GTEST_SKIP() << "no OpenGL context can be made here: " << err.what();
    }
  }
  void TearDown() override { game.reset(); }

  void loadSandbox() {
    const char* src = std::getenv("DT_SOURCE_DIR");
    ASSERT_NE(src, nullptr) << "ctest sets DT_SOURCE_DIR to the repository";
    e.setSceneSource(eng::makeFileSceneSource(std::string(src) + "/scenes"));
    e.loadSceneNow("Sandbox");
  }
  // SDL's window coordinates: pixels from the top left.
  void mouse(Uint32 type, int x, int y) {
    SDL_Event ev{};
    if (type == SDL_MOUSEMOTION) {
      ev.motion.type = type;
      ev.motion.windowID = game->window().id();
      ev.motion.x = x;
      ev.motion.y = y;
    } else {
      ev.button.type = type;
      ev.button.windowID = game->window().id();
      ev.button.button = SDL_BUTTON_LEFT;
      ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      ev.button.clicks = 1;
      ev.button.x = x;
      ev.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
  }
  void click(int x, int y) {
    mouse(SDL_MOUSEBUTTONDOWN, x, y);
    mouse(SDL_MOUSEBUTTONUP, x, y);
  }
  void key(SDL_Keycode sym, bool down) {
    SDL_Event ev{};
    ev.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.windowID = game->window().id();
    ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.key.keysym.sym = sym;
    ev.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    ASSERT_EQ(SDL_PushEvent(&ev), 1);
  }
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event ev{};
    ev.tfinger.type = type;
    ev.tfinger.fingerId = id;
    ev.tfinger.x = x / kW;
    ev.tfinger.y = y / kH;
    ASSERT_EQ(SDL_PushEvent(&ev), 1);
  }
  void windowEvent(Uint8 what) {
    SDL_Event ev{};
    ev.window.type = SDL_WINDOWEVENT;
    ev.window.event = what;
    ev.window.windowID = game->window().id();
    ASSERT_EQ(SDL_PushEvent(&ev), 1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) game->frame(1.0f / 60);
  }
  eng::Text* text(const char* path) {
    eng::SceneObject* o = e.findPath(path);
    return o ? o->getComponent<eng::Text>() : nullptr;
  }

  eng::Engine e;
  eng::Settings settings;
  std::unique_ptr<fe::FrontEnd> game;
};

}  // namespace fe::testing
