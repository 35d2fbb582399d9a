// Lines of text with a stand-in for the font: every character 10 pixels wide, lines 20 high
// (30 for bold), so the breaks can be worked out by hand.
#include "frontend/text_layout.h"

#include <gtest/gtest.h>

namespace {

class FixedMetrics : public fe::TextMetrics {
 public:
  float width(std::string_view t, const fe::TextStyle&) const override {
    return 10.0f * static_cast<float>(t.size());
  }
  float lineHeight(const fe::TextStyle& s) const override { return s.bold ? 30.0f : 20.0f; }
  float ascent(const fe::TextStyle& s) const override { return s.bold ? 24.0f : 16.0f; }
};

std::vector<std::string> lines(const fe::TextLayout& l) {
  std::vector<std::string> out;
  for (const fe::TextLine& line : l.lines) {
    std::string s;
    for (const fe::PlacedText& p : line.pieces) s += p.text;
    out.push_back(s);
  }
  return out;
}

fe::TextLayout lay(const char* markup, float wrap) {
  const fe::TextStyle base;
  return fe::layoutText(fe::parseRichText(markup, base), wrap, base, FixedMetrics());
}

TEST(TextLayout, LinesBreakAtSpacesToFitAndAtNewlines) {
  const struct {
    const char* text;
    float wrap;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three", 0, {"one two three"}},
      {"one two three", 80, {"one two", "three"}},
      {"one two three", 70, {"one two", "three"}},
      {"one two three", 60, {"one", "two", "three"}},
      {"a\nb\n\nc", 0, {"a", "b", "", "c"}},
      {"abcdefghij k", 50, {"abcdefghij", "k"}},       // a long word keeps a line of its own
      {"<b>5</b>coins more", 60, {"5coins", "more"}},  // a word across styles stays whole
      {"trailing   ", 0, {"trailing"}},
      {"  lead", 0, {"  lead"}},
      {"", 0, {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(lines(lay(c.text, c.wrap)), c.lines) << c.text;
}

TEST(TextLayout, SizesAndPlacesComeFromTheMetrics) {
  const fe::TextLayout l = lay("ab <b>cd</b>\nxyz", 0);
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_FLOAT_EQ(l.lines[0].width, 50);
  EXPECT_FLOAT_EQ(l.lines[0].height, 30) << "the bold run makes the line taller";
  EXPECT_FLOAT_EQ(l.lines[0].ascent, 24);
  ASSERT_EQ(l.lines[0].pieces.size(), 2u);
  EXPECT_FLOAT_EQ(l.lines[0].pieces[1].x, 30);
  EXPECT_TRUE(l.lines[0].pieces[1].style.bold);
  EXPECT_FLOAT_EQ(l.lines[1].height, 20);
  EXPECT_FLOAT_EQ(l.width, 50);
  EXPECT_FLOAT_EQ(l.height, 50);
}

}  // namespace
