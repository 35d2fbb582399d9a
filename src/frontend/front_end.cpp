#include "frontend/front_end.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>

#include "frontend/ad_feed.h"
#include "frontend/audio_output.h"
#include "frontend/browser_loop.h"
#include "frontend/frontend_error.h"
#include "frontend/input_map.h"
#include "frontend/page_probe.h"
#include "frontend/pose_history.h"
#include "frontend/renderer.h"
#include "frontend/screen_keyboard.h"
#include "frontend/screenshot.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/device.h"
#include "platform/input/input.h"
#include "platform/settings/settings.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_pointer.h"

namespace fe {

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kStickDeadZone = 0.15f;

float stickValue(Sint16 raw) {
  // SDL's range reaches -32768, slightly past -1 after the division, hence the clamp. Values
  // beyond the dead zone are not rescaled, so the result goes from 0 straight to 0.15.
  const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  return std::abs(v) < kStickDeadZone ? 0.0f : v;
}

}  // namespace

struct FrontEnd::Devices {
  explicit Devices(eng::Engine& e) : map(e) {}
  InputMap map;
  std::map<SDL_FingerID, int> fingers;  // SDL's finger -> the model's touch id
  int nextTouch = 1;
  std::map<SDL_JoystickID, SDL_GameController*> pads;
  // Stick, triggers and pad per axis, summed into the input map.
  float leftX = 0, leftY = 0, triggerL = 0, triggerR = 0, dpadX = 0, dpadY = 0;
  bool mouseDown = false;
  bool mouseInside = false;
  eng::Vec2 mouse{-1, -1};
  ScreenKeyboard keyboard;
  bool keyboardByFinger = false;  // the focused field was tapped with a finger
  std::map<int, bool> swallowed;  // touches taken by an overlay, not the game

  // SDL's stick y grows downwards, so it is negated to make up positive. The right trigger adds to
  // the vertical axis and the left one subtracts: both fully pressed, with the rest idle, give 0.
  void sendPad() {
    map.gamepadAxis("Horizontal", leftX + dpadX);
    map.gamepadAxis("Vertical", -leftY + triggerR - triggerL + dpadY);
  }
};

FrontEnd::FrontEnd(eng::Engine& engine, const eng::Settings& settings, FrontEndOptions options)
    : engine_(engine), options_(std::move(options)) {
  volume_ = settings.getFloat("audio.volume");
  frameCap_ = settings.getInt("window.frameCap");
  saver_ = BatterySaver(frameCap_);
  vsync_ = settings.getBool("window.vsync");
  pauseOnFocusLoss_ = settings.getBool("window.pauseOnFocusLoss");
  shadows_ = settings.getBool("render.shadows");
  minScale_ = settings.getFloat("render.minScale");
  frameBudget_ = static_cast<double>(settings.getFloat("render.frameBudget")) / 1000;
  setRenderScale(settings.getFloat("render.scale"));
  shadowMapSize_ = settings.getInt("render.shadowMapSize");
  help_ = options_.help;
  sdl_ = std::make_unique<SdlSession>();
  WindowOptions w;
  w.width = settings.getInt("window.width");
  w.height = settings.getInt("window.height");
  w.fullscreen = settings.getBool("window.fullscreen");
  w.vsync = vsync_;
  title_ = w.title;
  window_ = std::make_unique<Window>(w);
  pacer_ =
      std::make_unique<FramePacer>(frameCap_, vsync_, window_->offscreen(), window_->refreshRate());
  renderer_ = std::make_unique<Renderer>(window_->dialect(), options_.spritesFolder);
  if (options_.audio) audio_ = std::make_unique<AudioOutput>();
  devices_ = std::make_unique<Devices>(engine_);
  engine_.system<eng::UiPointer>();
  // Bodies are drawn between their fixed steps from the first step on.
  engine_.system<PoseHistory>();
  // SDL keeps the screen awake from the start; the game says when it wants that.
  SDL_EnableScreenSaver();
  eng::Log::info("front end: " + SdlSession::videoDriver() + ", " + window_->glDescription());
}

FrontEnd::~FrontEnd() {
  // The members are destroyed only after this body, so the SDL session is still there for these
  // calls.
  for (auto& [id, pad] : devices_->pads) SDL_GameControllerClose(pad);
  SDL_StopTextInput();
}

// Window coordinates run from the top left and may be coarser than the drawable's pixels. The half
// aims at the middle of the window's unit: in an 800 x 600 window drawn at 1600 x 1200, (0, 0)
// becomes (1, 1199).
eng::Vec2 FrontEnd::mouseToPixels(int x, int y) const {
  const float sx =
      static_cast<float>(window_->drawableWidth()) / static_cast<float>(window_->windowWidth());
  const float sy =
      static_cast<float>(window_->drawableHeight()) / static_cast<float>(window_->windowHeight());
  return {(static_cast<float>(x) + 0.5f) * sx,
          static_cast<float>(window_->drawableHeight()) - (static_cast<float>(y) + 0.5f) * sy};
}

void FrontEnd::keepScreenOn(bool on) {
  // A disabled screen saver means the screen is being kept on, so this returns when the wanted
  // state already holds.
  if (on == (SDL_IsScreenSaverEnabled() == SDL_FALSE)) return;
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void FrontEnd::setSuspended(bool on) {
  if (on == suspended_) return;
  suspended_ = on;
  // Coming back restores what the game last asked for, as frame() recorded it.
  keepScreenOn(!on && screenKeptOn_);
  if (on) {
    // Nothing stays held while the player is away.
    devices_->map.releaseAll();
    eng::Input& in = engine_.system<eng::Input>();
    // Walks a copy, so that cancelling touches can't disturb the loop.
    for (const eng::Touch& t : std::vector<eng::Touch>(in.touches())) in.cancelTouch(t.id);
    // With these records gone, a late move or release of a finger or button held at this moment is
    // ignored.
    devices_->fingers.clear();
    devices_->swallowed.clear();
    devices_->mouseDown = false;
  }
  if (audio_) audio_->setSuspended(on);
}

// True when the game takes the press; overlays take theirs first.
bool FrontEnd::pointerDown(int touchId, eng::Vec2 p, bool finger) {
  const eng::Vec2 screen(static_cast<float>(window_->drawableWidth()),
                         static_cast<float>(window_->drawableHeight()));
  if (ads_.fullScreen) {
    if (ads_.fullScreen->closable && adCloseButtonRect(screen).contains(p)) {
      if (onAdClose_) {
        onAdClose_();
      } else if (auto* service = engine_.findSystem<eng::AdService>()) {
        // Told as an input, so a recorded session closes the ad on the same frame.
        eng::InputEvent close;
        close.kind = eng::InputEvent::Kind::AdClose;
        engine_.system<eng::Input>().notify(close);
        service->closeDisplayedAd();
      }
    }
    devices_->swallowed[touchId] = true;
    return false;
  }
  auto& pointer = engine_.system<eng::UiPointer>();
  if (pointer.focused() && devices_->keyboardByFinger) {
    if (ScreenKeyboard::area(screen).contains(p)) {
      devices_->swallowed[touchId] = true;
      if (auto key = ScreenKeyboard::keyAt(screen, p)) {
        if (key->kind == ScreenKey::Backspace) {
          pointer.eraseText();
        } else if (key->kind == ScreenKey::Done) {
          pointer.endEdit();
        } else {
          pointer.typeText(devices_->keyboard.type(*key));
        }
      }
      return false;
    }
  }
  devices_->keyboardByFinger = finger;
  engine_.system<eng::Input>().beginTouch(touchId, p);
  return true;
}

void FrontEnd::pointerMove(int touchId, eng::Vec2 p) {
  if (devices_->swallowed.count(touchId)) return;
  engine_.system<eng::Input>().moveTouch(touchId, p);
}

void FrontEnd::pointerUp(int touchId, eng::Vec2 p) {
  // The release ends the overlay's hold on the touch; erase returns 0 for touches the game has.
  if (devices_->swallowed.erase(touchId)) return;
  eng::Input& in = engine_.system<eng::Input>();
  // The touch is brought to the release point first, so it ends there and not at its last reported
  // move.
  in.moveTouch(touchId, p);
  in.endTouch(touchId);
}

void FrontEnd::handle(const SDL_Event& ev) {
  // A replay's inputs are the recording's: the devices only close the window.
  if (options_.replayStep && ev.type != SDL_QUIT) return;
  Devices& d = *devices_;
  auto& pointer = engine_.system<eng::UiPointer>();
  const eng::Vec2 screen(static_cast<float>(window_->drawableWidth()),
                         static_cast<float>(window_->drawableHeight()));
  switch (ev.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
          ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        tellFocus(false);
        if (pauseOnFocusLoss_) setSuspended(true);
      } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                 ev.window.event == SDL_WINDOWEVENT_RESTORED) {
        tellFocus(true);
        setSuspended(false);
      } else if (ev.window.event == SDL_WINDOWEVENT_LEAVE) {
        d.mouseInside = false;
      } else if (ev.window.event == SDL_WINDOWEVENT_ENTER) {
        d.mouseInside = true;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = ev.type == SDL_KEYDOWN;
      const SDL_Keycode sym = ev.key.keysym.sym;
      const Uint16 mod = ev.key.keysym.mod;
      if (down && !ev.key.repeat) {
        if (sym == SDLK_F1) {
          help_ = !help_;
          break;
        }
        if (sym == SDLK_F11 || (sym == SDLK_RETURN && (mod & KMOD_ALT))) {
          window_->setFullscreen(!window_->fullscreen());
          break;
        }
        if (sym == SDLK_q && (mod & KMOD_CTRL)) {
          quit_ = true;
          break;
        }
      }
      if (pointer.focused()) {
        // Typing goes to the field, not to the game.
        if (down && sym == SDLK_BACKSPACE) pointer.eraseText();
        if (down && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_ESCAPE))
          pointer.endEdit();
        break;
      }
      d.map.key(SDL_GetKeyName(sym), down);
      break;
    }
    case SDL_TEXTINPUT:
      if (pointer.focused()) pointer.typeText(ev.text.text);
      break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      d.mouse = mouseToPixels(ev.motion.x, ev.motion.y);
      d.mouseInside = true;
      if (d.mouseDown) pointerMove(kMouseTouch, d.mouse);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
      d.mouse = mouseToPixels(ev.button.x, ev.button.y);
      if (ev.type == SDL_MOUSEBUTTONDOWN && !d.mouseDown) {
        d.mouseDown = true;
        pointerDown(kMouseTouch, d.mouse, false);
      } else if (ev.type == SDL_MOUSEBUTTONUP && d.mouseDown) {
        d.mouseDown = false;
        pointerUp(kMouseTouch, d.mouse);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const eng::Vec2 p(ev.tfinger.x * screen.x, (1 - ev.tfinger.y) * screen.y);
      if (ev.type == SDL_FINGERDOWN) {
        const int id = d.nextTouch++;
        d.fingers[ev.tfinger.fingerId] = id;
        pointerDown(id, p, true);
        break;
      }
      auto it = d.fingers.find(ev.tfinger.fingerId);
      if (it == d.fingers.end()) break;
      if (ev.type == SDL_FINGERMOTION) {
        pointerMove(it->second, p);
      } else {
        pointerUp(it->second, p);
        d.fingers.erase(it);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which)) {
        d.pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        eng::Log::info(std::string("gamepad: ") + SDL_GameControllerName(pad));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = d.pads.find(ev.cdevice.which); it != d.pads.end()) {
        SDL_GameControllerClose(it->second);
        d.pads.erase(it);
        d.leftX = d.leftY = d.triggerL = d.triggerR = d.dpadX = d.dpadY = 0;
        d.sendPad();
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const float v = stickValue(ev.caxis.value);
      switch (ev.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          d.leftX = v;
          break;
        case SDL_CONTROLLER_AXIS_LEFTY:
          d.leftY = v;
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          d.triggerL = std::max(v, 0.0f);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          d.triggerR = std::max(v, 0.0f);
          break;
        default:
          break;
      }
      d.sendPad();
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
      const float v = down ? 1.0f : 0.0f;
      switch (ev.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          d.dpadX = -v;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          d.dpadX = v;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          d.dpadY = v;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          d.dpadY = -v;
          break;
        default: {
          const char* name = SDL_GameControllerGetStringForButton(
              static_cast<SDL_GameControllerButton>(ev.cbutton.button));
          if (name) d.map.gamepadButton(name, down);
          break;
        }
      }
      d.sendPad();
      break;
    }
    default:
      break;
  }
}

void FrontEnd::tellFocus(bool front) {
  eng::InputEvent e;
  e.kind = eng::InputEvent::Kind::Focus;
  e.id = front ? 1 : 0;
  engine_.system<eng::Input>().notify(e);
}

bool FrontEnd::pollEvents() {
  SDL_Event ev;
  bool any = false;
  while (SDL_PollEvent(&ev)) {
    handle(ev);
    any = true;
  }
  return any;
}

void FrontEnd::paceFrame(Clock::time_point start) {
  // A display that paces the frames holds them already; offscreen, or where vsync is asked for
  // and not kept (a virtual display), the cap does (frame_pacer.h).
  pacer_->frameShown(times_.total);
  lastSlept_ = 0;
#ifdef __EMSCRIPTEN__
  return;  // the browser calls each frame at its display's pace; a wait here would block the page
#endif
  if (options_.frames > 0 || !pacer_->waits()) return;
  const Clock::time_point before = Clock::now();
  std::this_thread::sleep_until(start +
                                std::chrono::duration_cast<Clock::duration>(pacer_->frameTime()));
  lastSlept_ = std::chrono::duration<double>(Clock::now() - before).count();
}

void FrontEnd::frame(float dt) {
  const Clock::time_point start = Clock::now();
  const bool inputCame = pollEvents();
  if (quit_) return;
  if (suspended_) {
    lastStart_.reset();  // the time in the background is no frame's
#ifndef __EMSCRIPTEN__
    SDL_Delay(50);
#endif
    return;
  }
  // A frame's time is from its start to the next frame's, the wait for the frame cap left out:
  // the drawing a software renderer does after the frame is shown is in it, as is a display's
  // wait for its refresh.
  if (lastStart_) {
    const double took = std::chrono::duration<double>(start - *lastStart_).count() - lastSlept_;
    frameTimeStats_.add(took);
    scale_.frameDrawn(took);
  }
  lastStart_ = start;
  const int w = window_->drawableWidth(), h = window_->drawableHeight();
  auto& pointer = engine_.system<eng::UiPointer>();
  // A replay's screen is the recording's: its size is one of its inputs.
  if (!options_.replayStep)
    pointer.setScreenSize(eng::Vec2(static_cast<float>(w), static_cast<float>(h)));

  const double wall = std::chrono::duration<double>(start.time_since_epoch()).count();
  if (saver_.readChoices(wall)) pacer_->setCap(saver_.frameCap());

  const Clock::time_point updateStart = Clock::now();
  if (!options_.replayStep) {
    engine_.step(dt);
  } else if (!options_.replayStep()) {
    quit_ = true;
    return;
  }
  times_.update = std::chrono::duration<double>(Clock::now() - updateStart).count();
  if (audio_) audio_->update(engine_, volume_);
  // As a phone keeps its screen on for the app in front, and only for it.
  const auto* device = engine_.findSystem<eng::Device>();
  screenKeptOn_ = device && device->screenKeptOn();
  keepScreenOn(screenKeptOn_);
  // The game's own quit (a menu's button) ends the run once this frame is shown.
  if (device && device->quitRequested()) quit_ = true;

  // A menu or the paused game, unchanged, is drawn less often with the battery saver on; the
  // frame a screenshot is due is always drawn.
  const bool still = engine_.time().timeScale() == 0 || (device && device->stillScreen());
  const bool screenshotDue = !nextScreenshot_.empty() ||
                             (!options_.screenshot.empty() && framesDone_ + 1 == options_.frames);
  if (!screenshotDue && !saver_.shouldDraw(wall, inputCame, still)) {
    ++framesDone_;
    times_.total = std::chrono::duration<double>(Clock::now() - start).count();
    paceFrame(start);
    // A frame not drawn is no drawing's time: the frame times and the render scale judge the
    // drawn ones.
    lastStart_.reset();
    return;
  }
  saver_.drawn(wall);

  // The text field with the focus takes the keyboard's typing (and the phone's keyboard).
  eng::TextInput* field = pointer.focused();
  if (field && !SDL_IsTextInputActive()) SDL_StartTextInput();
  if (!field && SDL_IsTextInputActive()) SDL_StopTextInput();

  FrameLayers layers;
  Devices& d = *devices_;
  if (d.mouseInside && !d.mouseDown) layers.ui.hovered = pointer.widgetAt(d.mouse);
  for (const eng::Touch& t : engine_.system<eng::Input>().touches())
    if (eng::Component* c = pointer.armed(t.id)) layers.ui.pressed.push_back(c);
  layers.ui.focused = field;
  const double real = engine_.time().unscaledTime();
  layers.ui.caretOn = std::fmod(real, 1.0) < 0.5;
  if (const auto* service = engine_.findSystem<eng::AdService>())
    ads_ = adDisplayStateOf(service->display(), service->banners(),
                            eng::Vec2(static_cast<float>(w), static_cast<float>(h)));
  const bool anyAds = ads_.fullScreen || !ads_.banners.empty() || !ads_.natives.empty();
  layers.ads = anyAds ? &ads_ : nullptr;
  layers.keyboard = field && d.keyboardByFinger ? &d.keyboard : nullptr;
  layers.help = help_;
  layers.shadows = shadows_;
  layers.renderScale = scale_.scale();
  layers.shadowMapSize = shadowMapSize_;
  stats_ = renderer_->drawFrame(engine_, w, h, layers);

  ++framesDone_;
  if (!options_.screenshot.empty() && framesDone_ == options_.frames)
    nextScreenshot_ = options_.screenshot;
  if (!nextScreenshot_.empty()) {
    if (!writePng(nextScreenshot_, window_->readPixels())) screenshotFailed_ = true;
    nextScreenshot_.clear();
  }
  // The frame budget judges frames by their whole cost too.
  if (options_.finishFrames || scale_.on()) window_->finish();
  window_->swap();
  times_.total = std::chrono::duration<double>(Clock::now() - start).count();
  paceFrame(start);
}

void FrontEnd::setRenderScale(float scale) {
  const float top = std::clamp(scale, kMinRenderScale, 1.0f);
  scale_ = AdaptiveScale(top, std::clamp(minScale_, kMinRenderScale, top), frameBudget_);
}

int FrontEnd::run() {
#ifdef __EMSCRIPTEN__
  // The page owns the loop: the browser calls a frame each time it draws, and run() does not
  // return (the game lives on after main has ended).
  attachPageProbe(&engine_);
  runBrowserLoop([this, last = Clock::now()]() mutable {
    const Clock::time_point now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (options_.fixedDelta > 0) dt = options_.fixedDelta;
    frame(dt);
    return !quit_ && (options_.frames <= 0 || framesDone_ < options_.frames);
  });
#endif
  Clock::time_point last = Clock::now();
  Clock::time_point titleAt = last;
  long titleFrames = framesDone_;
  while (!quit_ && (options_.frames <= 0 || framesDone_ < options_.frames)) {
    const Clock::time_point now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (options_.fixedDelta > 0) dt = options_.fixedDelta;
    const bool wasSuspended = suspended_;
    frame(dt);
    // The time spent in the background is not played as one long frame.
    if (wasSuspended) last = Clock::now();
    if (now - titleAt >= std::chrono::seconds(1)) {
      const double fps = static_cast<double>(framesDone_ - titleFrames) /
                         std::chrono::duration<double>(now - titleAt).count();
      const std::string scene = engine_.activeScene().name;
      SDL_SetWindowTitle(
          SDL_GL_GetCurrentWindow(),
          (title_ + " - " + scene + " - " + std::to_string(std::lround(fps)) + " fps").c_str());
      titleAt = now;
      titleFrames = framesDone_;
    }
  }
  return screenshotFailed_ ? 1 : 0;
}

}  // namespace fe
