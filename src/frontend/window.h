#pragma once
// The desktop window and its OpenGL context, through SDL2. The context is OpenGL 3.3 core where
// the driver has it, else OpenGL ES 3.0 (phones, some embedded drivers); shaders follow the one
// made (glsl.h).
//
// Without a display, SDL's offscreen driver still gives real OpenGL through EGL: nothing is
// shown, but frames are drawn and can be read back (screenshots, tests, benchmarks).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/glsl.h"

namespace fe {

// SDL's video, events and game controllers for the life of the object; SDL_ttf too.
class SdlSession {
 public:
  // Throws FrontendError when SDL's video does not start.
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  // The video driver in use ("x11", "wayland", "offscreen", ...).
  static std::string videoDriver();
};

// Picks the offscreen video driver when there is no display and none was asked for; returns
// the one line to tell the player, or empty when a display is there. Call before SdlSession.
std::string chooseVideoDriver();

struct WindowOptions {
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool resizable = true;
  std::string title = "drivetown";
#ifdef __EMSCRIPTEN__
  bool preferEs = true;  // a page has WebGL 2, which is OpenGL ES 3.0
#else
  bool preferEs = false;  // try OpenGL ES 3.0 first
#endif
};

struct Pixels {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;  // rows top first
  // The pixel at (x, y) from the lower left, as 0xRRGGBB.
  uint32_t at(int x, int y) const;
};

class Window {
 public:
  // Throws FrontendError with SDL's reason when no window or no context can be made.
  explicit Window(const WindowOptions& o);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  GlslDialect dialect() const { return dialect_; }
  const std::string& glDescription() const { return glDescription_; }
  bool offscreen() const;
  uint32_t id() const;  // SDL's window id, as its events carry it
  // The refresh rate of the display the window is on, in Hz; 0 when the display does not say.
  double refreshRate() const;

  // Pixels the frame is drawn in; may differ from the window's size on high-density screens.
  int drawableWidth() const;
  int drawableHeight() const;
  int windowWidth() const;
  int windowHeight() const;

  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  void setVsync(bool on);
  void swap();
  // Clears the window's framebuffer to a colour (a frame with nothing in it).
  void clear(float r, float g, float b);
  // Waits until OpenGL has finished every command given so far (timing a frame).
  void finish();
  // The frame drawn so far into the window's framebuffer (call before swap).
  Pixels readPixels() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  GlslDialect dialect_ = GlslDialect::Desktop330;
  std::string glDescription_;
  bool fullscreen_ = false;
};

}  // namespace fe
