#pragma once
// One thing a player (or a tool standing in for one) did to the game from outside: a key, an
// axis, a finger, the accelerometer, typing into the focused text field, the ad's close button,
// the window's focus, the screen's size, or a scene change a tool asked for. What the input
// model and the UI take from outside is told as these (Input::setTap), so recording a session
// hears every input in one place and replaying it gives the same calls again
// (replay/apply_input.h).
#include <cstdint>
#include <string>

namespace eng {

struct InputEvent {
  enum class Kind : uint8_t {
    Axis = 1,     // text: the axis, x: its value
    KeyDown,      // text: the key
    KeyUp,        // text: the key
    TouchBegin,   // id, x, y
    TouchMove,    // id, x, y
    TouchEnd,     // id
    TouchCancel,  // id
    Tilt,         // x, y, z in g
    Reset,        // every input forgotten
    Type,         // text: typed into the focused field
    Erase,        // the focused field's last character removed
    EndEdit,      // the focused field lets go of the focus
    AdClose,      // the close button of the full-screen ad
    Focus,        // id: 1 the window came to the front, 0 it went to the background
    Screen,       // x, y: the screen's size in pixels
    Scene,        // text: a scene a tool loads (the monkey's scene changes)
  };
  static constexpr uint8_t kLastKind = static_cast<uint8_t>(Kind::Scene);

  Kind kind = Kind::Axis;
  std::string text;
  int id = 0;
  float x = 0, y = 0, z = 0;

  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

}  // namespace eng
