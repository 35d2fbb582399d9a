#pragma once
// The device's inputs as one model that a front end feeds from real devices and a test scenario
// sets by hand, so a person and a test drive the same game code.
//
// Held state lasts until changed. The "this frame" edges (key went down, key went up, touch
// began or ended) are cleared at the end of every frame, so an input given before frame N (or
// during it) reads as an edge for the rest of frame N only. Obtain it with
// engine.system<Input>(); it must exist before the frame whose edges it is to clear, which
// system<Input>() ensures for every caller.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/system.h"
#include "platform/input/input_event.h"

namespace eng {

class Engine;

enum class TouchPhase { Began = 0, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  Vec2 position{0};       // screen pixels, origin at the lower left
  Vec2 deltaPosition{0};  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

class Input : public System {
 public:
  explicit Input(Engine& e) : engine_(e) {}

  // ---- axes: named values in [-1, 1] ("Horizontal", "Vertical") ----
  // Clamped; a non-number reads as 0. An axis never set reads 0.
  void setAxis(const std::string& name, float value);
  float axis(const std::string& name) const;

  // ---- keys and buttons by name ("Escape", "Space", "Fire1") ----
  void pressKey(const std::string& name);    // no new edge when already held
  void releaseKey(const std::string& name);  // no edge when not held
  void setKey(const std::string& name, bool down) { down ? pressKey(name) : releaseKey(name); }
  bool key(const std::string& name) const;      // held
  bool keyDown(const std::string& name) const;  // went down this frame
  bool keyUp(const std::string& name) const;    // went up this frame
  bool anyKey() const { return !held_.empty(); }
  bool anyKeyDown() const { return !down_.empty(); }

  // ---- touches ----
  // Touch ids are the front end's; a new touch with the id of a live one replaces it.
  void beginTouch(int id, const Vec2& position);
  void moveTouch(int id, const Vec2& position);  // an unknown id is ignored
  void endTouch(int id);
  void cancelTouch(int id);
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch* findTouch(int id) const;

  // ---- accelerometer, in g; a device lying flat, screen up, reads (0, 0, -1) ----
  void setAcceleration(const Vec3& a);
  const Vec3& acceleration() const { return acceleration_; }

  // The back key of the device is the key "Escape".
  static constexpr const char* kBackKey = "Escape";

  // Forgets every input: nothing held, no touches, the device flat.
  void reset();

  // ---- what comes from outside ----
  // The tap hears every change to this model made between frames (a front end's devices, a
  // script, a replay), as an InputEvent, before it takes effect; changes game code makes while
  // the engine steps (an on-screen stick setting its axes) are its own and not told. A key
  // pressed while held, or an axis set to what it holds, changes nothing and is not told. An
  // empty function ends the tap.
  void setTap(std::function<void(const InputEvent&)> tap) { tap_ = std::move(tap); }
  // The other inputs from outside that do not live in this model (typing into a text field,
  // the ad's close button, the window's focus) are told here by whoever takes them.
  void notify(const InputEvent& e);

  void endOfFrame() override;
  // After the other systems: their endOfFrame may still read this frame's edges.
  int order() const override { return 1000; }

 private:
  void endTouchAs(int id, TouchPhase phase);
  void tell(InputEvent::Kind k, const std::string& text = {}, int id = 0, float x = 0, float y = 0,
            float z = 0);
  Engine& engine_;
  std::function<void(const InputEvent&)> tap_;
  std::map<std::string, float> axes_;
  std::set<std::string> held_, down_, up_;
  std::vector<Touch> touches_;
  Vec3 acceleration_{0, 0, -1};
};

}  // namespace eng
