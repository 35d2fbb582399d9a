#pragma once
// A small offscreen window with a renderer, for tests that draw and read the pixels back.
// Without a display SDL's offscreen driver is used; where no OpenGL context can be made at all
// the test is skipped and says why.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "frontend/frontend_error.h"
#include "frontend/renderer.h"
#include "frontend/window.h"
#include "platform/core/engine.h"
#include "platform/platform_types.h"

namespace fe::testing {

struct Rgb {
  int r, g, b;
};

inline Rgb rgb(uint32_t c) {
  return {static_cast<int>((c >> 16) & 255), static_cast<int>((c >> 8) & 255),
          static_cast<int>(c & 255)};
}

inline ::testing::AssertionResult near(uint32_t got, Rgb want, int tolerance = 12) {
  const Rgb g = rgb(got);
  if (std::abs(g.r - want.r) <= tolerance && std::abs(g.g - want.g) <= tolerance &&
      std::abs(g.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << g.r << ", " << g.g << ", " << g.b << ") is not near (" << want.r << ", "
         << want.g << ", " << want.b << ")";
}

// Makes SDL use its offscreen driver unless a driver was asked for, so tests never need a display.
inline void useOffscreenVideo() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

class GlTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;

  void SetUp() override {
    eng::registerPlatformTypes();
    useOffscreenVideo();
    if (!open(false)) GTEST_SKIP() << skipped;
    renderer = std::make_unique<Renderer>(window->dialect(), spritesFolder());
  }

  // False (with the test skipped) when no window with OpenGL can be made.
  bool open(bool preferEs) {
    try {
      sdl = std::make_unique<SdlSession>();
      WindowOptions o;
      o.width = kWidth;
      o.height = kHeight;
      o.vsync = false;
      o.resizable = false;
      o.preferEs = preferEs;
      window = std::make_unique<Window>(o);
      return true;
    } catch (const FrontendError& err) {
      window.reset();
      sdl.reset();
      skipped = std::string("no OpenGL context can be made here: ") + err.what();
      return false;
    }
  }

  virtual std::string spritesFolder() const { return {}; }

  Pixels draw(const FrameLayers& layers = {}) {
    stats = renderer->drawFrame(e, kWidth, kHeight, layers);
    return window->readPixels();
  }

  void TearDown() override {
    renderer.reset();
    window.reset();
    sdl.reset();
  }

  eng::Engine e;
  std::unique_ptr<SdlSession> sdl;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  FrameStats stats;
  std::string skipped;
};

}  // namespace fe::testing
