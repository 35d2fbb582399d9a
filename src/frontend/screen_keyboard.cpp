/*
 * Computes an on-screen keyboard from the screen size alone and turns presses into text. Drawing
 * and hit testing both call layout, so a key is hit where it is seen as long as both get the same
 * size. The one piece of state is the shift flag, which type changes and draw reads.
 */
#include "frontend/screen_keyboard.h"

#include <cctype>

#include "frontend/draw_text.h"

namespace fe {

eng::UiRect ScreenKeyboard::area(eng::Vec2 screen) {
  return {{0, 0}, {screen.x, std::round(screen.y * 0.42f)}};
}

std::vector<ScreenKey> ScreenKeyboard::layout(eng::Vec2 screen) {
  static const char* rows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
  const eng::UiRect a = area(screen);
  // Five rows of ten columns. On a 1000 by 1000 screen the area is 420 high, so a row is 84, a key
  // 100 wide and the gap 6.72.
  const float rowH = a.size.y / 5;
  const float keyW = a.size.x / 10;
  const float gap = std::max(2.0f, rowH * 0.08f);
  std::vector<ScreenKey> keys;
  auto add = [&](ScreenKey::Kind kind, std::string text, float x, float row, float width) {
    // Row 0 is the top row and has the highest y, as y grows upward from the bottom of the screen.
    const float y = a.max().y - (row + 1) * rowH;
    keys.push_back(
        ScreenKey{kind, std::move(text), {{x + gap / 2, y + gap / 2}, {width - gap, rowH - gap}}});
  };
  for (int r = 0; r < 4; ++r) {
    const std::string row = rows[r];
    // Centres short rows: nine keys of 100 on a width of 1000 start at 50.
    float x = (a.size.x - keyW * static_cast<float>(row.size())) / 2;
    if (r == 3) {
      // Shift and Del take 1.5 keys each beside seven letters, which fills the ten columns.
      add(ScreenKey::Shift, "Shift", 0, 3, keyW * 1.5f);
      x = keyW * 1.5f;
    }
    for (char c : row) {
      add(ScreenKey::Character, std::string(1, c), x, static_cast<float>(r), keyW);
      x += keyW;
    }
    if (r == 3) add(ScreenKey::Backspace, "Del", a.size.x - keyW * 1.5f, 3, keyW * 1.5f);
  }
  // The last row also adds up to ten columns: 1 + 6 + 1 + 2.
  add(ScreenKey::Character, ",", 0, 4, keyW);
  add(ScreenKey::Space, "space", keyW, 4, keyW * 6);
  add(ScreenKey::Character, ".", keyW * 7, 4, keyW);
  add(ScreenKey::Done, "Done", keyW * 8, 4, keyW * 2);
  return keys;
}

std::optional<ScreenKey> ScreenKeyboard::keyAt(eng::Vec2 screen, eng::Vec2 point) {
  // Rects leave out the gaps, so a touch between two keys finds none.
  for (const ScreenKey& k : layout(screen))
    if (k.rect.contains(point)) return k;
  return std::nullopt;
}

std::string ScreenKeyboard::type(const ScreenKey& k) {
  switch (k.kind) {
    case ScreenKey::Character: {
      std::string s = k.text;
      // Shift lasts for one Character key, digits and punctuation included, while a Space leaves
      // it on.
      if (shifted_) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        shifted_ = false;
      }
      return s;
    }
    case ScreenKey::Space:
      return " ";
    case ScreenKey::Shift:
      shifted_ = !shifted_;
      return {};
    // Backspace and Done type nothing; the caller has to act on their kind.
    default:
      return {};
  }
}

void ScreenKeyboard::draw(Painter& painter, TextRenderer& text) const {
  const eng::Vec2 screen = painter.size();
  painter.rect(area(screen), glm::vec4(0.13f, 0.14f, 0.17f, 0.96f));
  for (const ScreenKey& k : layout(screen)) {
    const bool special = k.kind != ScreenKey::Character && k.kind != ScreenKey::Space;
    const bool lit = k.kind == ScreenKey::Shift && shifted_;
    painter.roundedRect(k.rect, k.rect.size.y * 0.15f,
                        lit       ? glm::vec4(0.3f, 0.6f, 1, 1)
                        : special ? glm::vec4(0.36f, 0.38f, 0.43f, 1)
                                  : glm::vec4(0.55f, 0.57f, 0.62f, 1));
    TextRequest r;
    r.text = k.text;
    // Mirrors the upper-casing in type, so the label shows what a press would give, but leaves the
    // flag alone.
    if (k.kind == ScreenKey::Character && shifted_)
      for (char& c : r.text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    r.rich = false;
    r.style.size = k.rect.size.y * (special ? 0.34f : 0.48f);
    r.style.color = eng::Color{1, 1, 1, 1};
    r.alignment = eng::TextAlignment::MiddleCenter;
    drawText(painter, text, r, k.rect);
  }
}

}  // namespace fe
