#pragma once
// Lines of styled text: runs broken into lines at their newlines and, when a width is given, at
// the spaces that keep each line within it. A word wider than the width has a line of its own.
// Spaces where a line wraps are dropped.
#include <string>
#include <string_view>
#include <vector>

#include "frontend/rich_text.h"

namespace fe {

// How wide a piece of text is and how tall a line of it stands, in the style given.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual float width(std::string_view text, const TextStyle& style) const = 0;
  virtual float lineHeight(const TextStyle& style) const = 0;
  virtual float ascent(const TextStyle& style) const = 0;
};

struct PlacedText {
  std::string text;
  TextStyle style;
  float x = 0;  // from the line's left end
  float width = 0;
};

struct TextLine {
  std::vector<PlacedText> pieces;
  float width = 0;
  float height = 0;
  float ascent = 0;  // from the line's top to its baseline
};

struct TextLayout {
  std::vector<TextLine> lines;
  float width = 0;  // of the widest line
  float height = 0;
};

// `wrapWidth` 0 or less: lines break at newlines only. An empty line stands as tall as `base`.
TextLayout layoutText(const std::vector<TextRun>& runs, float wrapWidth, const TextStyle& base,
                      const TextMetrics& metrics);

}  // namespace fe
