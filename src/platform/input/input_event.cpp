/*
 * Turns one input event into a short line of text, picked by its kind and built from the fields
 * that kind uses, so a touch with id 2 at 10, 20.5 gives "touch begin 2 10 20.5".
 */
#include "platform/input/input_event.h"

#include <cstdio>

namespace eng {

namespace {
std::string num(float v) {
  char b[32];
  // Nine significant digits are enough to tell any two floats apart, and the longest result fits
  // well within the buffer.
  std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v));
  return b;
}
}  // namespace

std::string describe(const InputEvent& e) {
  using K = InputEvent::Kind;
  const std::string id = std::to_string(e.id);
  switch (e.kind) {
    case K::Axis:
      return "axis " + e.text + " " + num(e.x);
    case K::KeyDown:
      return "key " + e.text + " down";
    case K::KeyUp:
      return "key " + e.text + " up";
    case K::TouchBegin:
      return "touch begin " + id + " " + num(e.x) + " " + num(e.y);
    case K::TouchMove:
      return "touch move " + id + " " + num(e.x) + " " + num(e.y);
    case K::TouchEnd:
      return "touch end " + id;
    case K::TouchCancel:
      return "touch cancel " + id;
    case K::Tilt:
      return "tilt " + num(e.x) + " " + num(e.y) + " " + num(e.z);
    case K::Reset:
      return "inputs reset";
    case K::Type:
      return "type \"" + e.text + "\"";
    case K::Erase:
      return "erase";
    case K::EndEdit:
      return "end edit";
    case K::AdClose:
      return "ad close";
    case K::Focus:
      return e.id ? "window to the front" : "window to the background";
    case K::Screen:
      return "screen " + num(e.x) + " x " + num(e.y);
    case K::Scene:
      return "scene " + e.text;
  }
  // Reached only by a value outside the listed kinds, such as a raw byte cast to Kind.
  return "?";
}

}  // namespace eng
