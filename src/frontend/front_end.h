#pragma once
// The desktop game: a window on an engine, its frame loop, and the player's devices mapped onto
// the engine's input model.
//
// Each frame: the window's events (keys, mouse, fingers, gamepads; focus, size), one engine
// step, the sound brought in line, the frame drawn and shown, and a wait for the frame cap. The
// mouse stands in for a finger on the on-screen controls (touch id kMouseTouch). While the
// window is in the background the game is held (no steps, no sound), as a phone holds an app
// that is not in front; the time away is not played when it comes back. The screen saver is
// held off while the game is in front and its eng::Device asks to keep the screen on.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frontend/ad_overlay.h"
#include "frontend/adaptive_scale.h"
#include "frontend/battery_saver.h"
#include "frontend/frame_pacer.h"
#include "frontend/frame_stats.h"
#include "frontend/frame_time_stats.h"
#include "frontend/window.h"

union SDL_Event;

namespace eng {
class Engine;
class Settings;
}  // namespace eng

namespace fe {

class Renderer;
class AudioOutput;

struct FrontEndOptions {
  int frames = 0;          // stop after this many frames; 0: when the window closes
  float fixedDelta = 0;    // above 0: every frame is this long, whatever the clock says
  std::string screenshot;  // a PNG of the last of `frames`
  bool audio = true;
  bool help = false;  // the key help shown from the start
  std::string spritesFolder = "assets/sprites";
  // Each frame waits for OpenGL to finish drawing it before it is shown, so its time is its whole
  // cost: a software renderer may otherwise queue several frames and pay for them all at once.
  bool finishFrames = false;
};

struct FrameTimes {
  double update = 0;  // seconds in the engine's step
  double total = 0;   // seconds from the frame's start to its showing
};

class FrontEnd {
 public:
  static constexpr int kMouseTouch = 0;  // fingers get ids from 1 up

  // Opens the window, the renderer and the sound; throws FrontendError when there can be no
  // window.
  FrontEnd(eng::Engine& engine, const eng::Settings& settings, FrontEndOptions options);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // Frames until the window closes (or the frame count is reached); 0, or 1 when the
  // screenshot could not be written.
  int run();
  // One frame of `dt` seconds of real time.
  void frame(float dt);

  bool quitRequested() const { return quit_; }
  bool suspended() const { return suspended_; }
  long framesDone() const { return framesDone_; }
  const FrameStats& stats() const { return stats_; }
  const FrameTimes& times() const { return times_; }
  // The drawn frames' times so far, each from its start to the next frame's without the frame
  // cap's wait (the first frame has none), for the play command's --stats.
  const FrameTimeStats& frameTimeStats() const { return frameTimeStats_; }
  Window& window() { return *window_; }
  const FramePacer& pacer() const { return *pacer_; }
  Renderer& renderer() { return *renderer_; }
  bool helpShown() const { return help_; }
  // The share of the window's size the world is drawn at from the next frame (the render.scale
  // setting's meaning); the UI stays at the window's size. With a frame budget
  // (render.frameBudget) it is the most the scale goes up to.
  void setRenderScale(float scale);
  // The scale the next frame is drawn at: the one set, or less while frames overrun the budget.
  float renderScale() const { return scale_.scale(); }
  // The next frame drawn is written to this PNG file before it is shown.
  void screenshotNextFrame(std::string path) { nextScreenshot_ = std::move(path); }
  bool screenshotFailed() const { return screenshotFailed_; }

  // What the ad layer shows. With the engine's ad service running (eng::AdService) it is what
  // the service has on screen, refreshed every frame, and its close button closes the service's
  // ad; without one it is whatever is put here. A press on a closable full-screen ad's close
  // button calls the handler, when one is given, instead.
  AdDisplayState& ads() { return ads_; }
  void setAdCloseHandler(std::function<void()> f) { onAdClose_ = std::move(f); }

 private:
  struct Devices;
  bool pollEvents();  // whether any event came
  void handle(const SDL_Event& ev);
  bool pointerDown(int touchId, eng::Vec2 p, bool finger);
  void pointerMove(int touchId, eng::Vec2 p);
  void pointerUp(int touchId, eng::Vec2 p);
  void setSuspended(bool on);
  void keepScreenOn(bool on);
  eng::Vec2 mouseToPixels(int x, int y) const;
  void paceFrame(std::chrono::steady_clock::time_point start);

  eng::Engine& engine_;
  FrontEndOptions options_;
  float volume_ = 1;
  int frameCap_ = 60;
  BatterySaver saver_{60};
  bool vsync_ = true;
  std::unique_ptr<FramePacer> pacer_;
  bool pauseOnFocusLoss_ = true;
  bool shadows_ = true;
  float minScale_ = 0.5f;
  double frameBudget_ = 0;  // seconds; 0: none
  AdaptiveScale scale_{1, 1, 0};
  int shadowMapSize_ = 2048;
  std::unique_ptr<SdlSession> sdl_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<AudioOutput> audio_;
  std::unique_ptr<Devices> devices_;
  AdDisplayState ads_;
  std::function<void()> onAdClose_;
  FrameStats stats_;
  FrameTimes times_;
  FrameTimeStats frameTimeStats_;
  std::optional<std::chrono::steady_clock::time_point> lastStart_;  // the last drawn frame's
  double lastSlept_ = 0;  // seconds the frame cap held the last frame
  bool quit_ = false;
  bool suspended_ = false;
  bool screenKeptOn_ = false;  // what the game asked for at its last step
  bool help_ = false;
  bool screenshotFailed_ = false;
  long framesDone_ = 0;
  std::string title_;
  std::string nextScreenshot_;
};

}  // namespace fe
