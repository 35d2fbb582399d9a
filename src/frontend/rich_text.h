#pragma once
// The rich-text markup the game's texts use, read into runs of one style each:
// <color=#RRGGBB>..</color> (also #RGB, #RRGGBBAA and a few colour names), <b>..</b>,
// <i>..</i> and <size=N>..</size> (N in pixels of the text's own size). Tags nest. A tag that is
// not one of these, or is malformed, or closes what is not open, is shown as written; a tag left
// open runs to the end.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace fe {

struct TextStyle {
  eng::Color color{0, 0, 0, 1};
  bool bold = false;
  bool italic = false;
  float size = 14;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
  std::string text;
  TextStyle style;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Runs in order; neighbouring runs of the same style are merged. Without `rich` the text is one
// run, markup and all.
std::vector<TextRun> parseRichText(std::string_view text, const TextStyle& base, bool rich = true);

// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...); none when unreadable.
std::optional<eng::Color> parseColor(std::string_view s);

}  // namespace fe
