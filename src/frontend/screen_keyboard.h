#pragma once
// A keyboard on the screen for typing into a text field with a finger: letters, digits, shift,
// backspace, space and done, across the lower part of the screen. Shown while a field a finger
// tapped has the focus; a mouse user types on the real keyboard.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rect_layout.h"

namespace fe {

class Painter;
class TextRenderer;

struct ScreenKey {
  enum Kind { Character, Shift, Backspace, Space, Done } kind = Character;
  std::string text;  // the character (lower case) or the key's label
  eng::UiRect rect;  // in screen pixels
};

class ScreenKeyboard {
 public:
  // The keys laid out on a screen of that size.
  static std::vector<ScreenKey> layout(eng::Vec2 screen);
  // The area the keyboard covers.
  static eng::UiRect area(eng::Vec2 screen);
  // The key at a point, if any.
  static std::optional<ScreenKey> keyAt(eng::Vec2 screen, eng::Vec2 point);

  bool shifted() const { return shifted_; }
  void setShifted(bool on) { shifted_ = on; }
  // What a key press types: the character (upper case when shifted, which then lets go), or empty.
  std::string type(const ScreenKey& k);

  void draw(Painter& painter, TextRenderer& text) const;

 private:
  bool shifted_ = false;
};

}  // namespace fe
