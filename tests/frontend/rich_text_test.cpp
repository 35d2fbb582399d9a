// The markup the game's texts carry, read into styled runs.
#include "frontend/rich_text.h"

#include <gtest/gtest.h>

namespace {

using fe::TextRun;
using fe::TextStyle;

// The style handed to the parser as the surrounding one, and so the style expected wherever no tag
// applies.
TextStyle base() {
  TextStyle s;
  s.color = {0, 0, 0, 1};
  s.size = 20;
  return s;
}

// The defaults repeat base()'s weight and size so that a case names only what its tag changes. If
// the size in base() changes, the default here has to change with it.
TextStyle with(eng::Color c, bool bold = false, float size = 20) {
  TextStyle s = base();
  s.color = c;
  s.bold = bold;
  s.size = size;
  return s;
}

const eng::Color kBlack{0, 0, 0, 1};
const eng::Color kRed{1, 0, 0, 1};
const eng::Color kGreen{0, 1, 0, 1};

// Whole lists of runs are compared, so the splitting counts as well as the styles: text with a
// rejected tag must come back as one run, and empty text as no run at all. In "<color=>x</color>"
// the opening tag is refused, which leaves the closing one unmatched, and both stay visible.
TEST(RichText, TagsGiveRunsOfTheirStyle) {
  const struct {
    const char* text;
    std::vector<TextRun> runs;
  } cases[] = {
      {"plain", {{"plain", base()}}},
      {"<color=#FF0000>5</color> coins", {{"5", with(kRed)}, {" coins", base()}}},
      {"<b>Go</b>!", {{"Go", with(kBlack, true)}, {"!", base()}}},
      {"<size=40>big</size>", {{"big", with(kBlack, false, 40)}}},
      // Nested: the inner colour ends where it closes, the outer bold runs on.
      {"<b>a<color=#00FF00>b</color>c</b>",
       {{"a", with(kBlack, true)}, {"b", with(kGreen, true)}, {"c", with(kBlack, true)}}},
      // A closing tag closes what opened inside it too.
      {"<b><color=red>x</b>y", {{"x", with(kRed, true)}, {"y", base()}}},
      // Left open: to the end.
      {"<color=#0F0>go", {{"go", with(kGreen)}}},
      // Not ours, malformed or unmatched: shown as written.
      {"a<br>b", {{"a<br>b", base()}}},
      {"<color=>x</color>", {{"<color=>x</color>", base()}}},
      {"<color=#12>x", {{"<color=#12>x", base()}}},
      {"</b>x", {{"</b>x", base()}}},
      {"1 < 2 > 0", {{"1 < 2 > 0", base()}}},
      {"<size=-3>x", {{"<size=-3>x", base()}}},
      {"<b=1>x", {{"<b=1>x", base()}}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(fe::parseRichText(c.text, base()), c.runs) << c.text;
}

TEST(RichText, WithoutRichTextTheMarkupIsText) {
  const std::vector<TextRun> plain{{"<b>x</b>", base()}};
  EXPECT_EQ(fe::parseRichText("<b>x</b>", base(), false), plain);
}

// Short forms double each digit: the 8 of #F80 becomes 88 in hexadecimal, 136 of 255, while the 80
// of #FF8000 is 128. An eight-digit form ends with alpha, and names are read whatever their case.
TEST(RichText, ColoursReadInEveryWrittenForm) {
  const struct {
    const char* text;
    std::optional<eng::Color> color;
  } cases[] = {
      {"#FF8000", eng::Color{1, 128.0f / 255, 0, 1}},
      {"#ff8000", eng::Color{1, 128.0f / 255, 0, 1}},
      {"#F80", eng::Color{1, 136.0f / 255, 0, 1}},
      {"#FF000080", eng::Color{1, 0, 0, 128.0f / 255}},
      {"White", eng::Color{1, 1, 1, 1}},
      {"yellow", eng::Color{1, 1, 0, 1}},
      {"#GG0000", std::nullopt},
      {"#12345", std::nullopt},
      {"#123456789", std::nullopt},
      {"chartreuse", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<eng::Color> got = fe::parseColor(c.text);
    // Both sides must agree on having a colour before either is read; a mismatch ends the test
    // here, so c.color is not dereferenced when empty.
    ASSERT_EQ(got.has_value(), c.color.has_value()) << c.text;
    if (got) {
      EXPECT_NEAR(got->r, c.color->r, 1e-6) << c.text;
      EXPECT_NEAR(got->g, c.color->g, 1e-6) << c.text;
      EXPECT_NEAR(got->b, c.color->b, 1e-6) << c.text;
      EXPECT_NEAR(got->a, c.color->a, 1e-6) << c.text;
    }
  }
}

}  // namespace
