#pragma once
// The handset itself: vibration, the back key, the accelerometer and whether the screen may
// dim and sleep. Vibration requests are counted and recorded (a front end may also buzz); the
// back key and the accelerometer read the Input model; a front end keeps the display awake while
// screenKeptOn(). Obtain it with engine.system<Device>().
#include <vector>

#include "platform/core/math.h"
#include "platform/core/system.h"

namespace eng {

class Engine;

class Device : public System {
 public:
  explicit Device(Engine& e) : engine_(e) {}

  struct Vibration {
    long frame = 0;   // the frame it was asked for in
    double time = 0;  // real seconds since start
  };

  void vibrate();
  int vibrationCount() const { return static_cast<int>(vibrations_.size()); }
  const std::vector<Vibration>& vibrations() const { return vibrations_; }
  void clearVibrations() { vibrations_.clear(); }

  // The screen never sleeps while on (the game sets it once at start); off by default.
  void setScreenKeptOn(bool on) { screenKeptOn_ = on; }
  bool screenKeptOn() const { return screenKeptOn_; }

  // The app asks to close (a menu's quit button): a front end ends the run after the frame; a
  // headless run only records it.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // A screen that changes only when the player does something (a menu) is in front while any
  // holds it; a front end saving the battery may draw it less often. Holds are counted, so two
  // menus shown together keep it until both let go.
  void holdStillScreen(bool on) { stillHolds_ += on ? 1 : (stillHolds_ > 0 ? -1 : 0); }
  bool stillScreen() const { return stillHolds_ > 0; }

  // The back key went down this frame.
  bool backKeyDown() const;
  Vec3 acceleration() const;

 private:
  Engine& engine_;
  std::vector<Vibration> vibrations_;
  bool screenKeptOn_ = false;
  bool quitRequested_ = false;
  int stillHolds_ = 0;
};

}  // namespace eng
