/*
 * Feeds values and format strings to formatNumber and compares the text, first with default
 * separators, then with a provider's own. Formats it can't apply must come back as an empty
 * optional, not as some fallback text.
 */
#include "util/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct FormatCase {
  double value;
  // Marks the value as an integer. D and X need it, whereas N accepts either kind: 999 gives
  // "999.00".
  bool whole;
  const char* format;
  const char* text;
};

TEST(NumberFormat, UnderstoodFormats) {
  // Rounding comes before the sign is settled, so -0.004 with F2 loses its minus. P multiplies by
  // 100 first: 0.256 becomes 25.6, then "26%". X shows -1 as 32-bit two's complement.
  const FormatCase cases[] = {
      {1234.5, false, "", "1234.5"},
      {0.1, false, "", "0.1"},
      {-42, true, "", "-42"},
      {1234.5, false, "F", "1234.50"},
      {1234.5, false, "F1", "1234.5"},
      {1234.567, false, "f0", "1235"},
      {-0.004, false, "F2", "0.00"},
      {1234567.891, false, "N2", "1,234,567.89"},
      {-1234.6, false, "N0", "-1,235"},
      {999, true, "N", "999.00"},
      {0.256, false, "P0", "26%"},
      {0.25, false, "P", "25.00%"},
      {7, true, "D3", "007"},
      {-7, true, "d3", "-007"},
      {1234, true, "D", "1234"},
      {255, true, "X4", "00FF"},
      {255, true, "x", "ff"},
      {-1, true, "X", "FFFFFFFF"},
      {1234.5, false, "#,##0.00", "1,234.50"},
      {3.14159, false, "0.00", "3.14"},
      {3.1, false, "0.##", "3.1"},
      {3, true, "00", "03"},
      {0.5, false, "#.#", ".5"},
      {12.0, false, "0.0#", "12.0"},
      {std::nan(""), false, "F2", "NaN"},
      {-std::numeric_limits<double>::infinity(), false, "", "-Infinity"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " of " + std::to_string(c.value));
    const std::optional<std::string> s = formatNumber(c.value, c.whole, c.format, {});
    // Ends the test here, because the next line dereferences the optional.
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(*s, c.text);
  }
}

TEST(NumberFormat, TheProvidersSeparators) {
  // The decimal separator comes first, the group separator second.
  const FormatProvider comma{",", "."};
  EXPECT_EQ(formatNumber(1234.5, false, "N1", comma), "1.234,5");
  EXPECT_EQ(formatNumber(2.5, false, "0.00", comma), "2,50");
}

TEST(NumberFormat, FormatsThatAreNotUnderstood) {
  for (const char* f : {"Q", "F123", "0.0.0", "abc", "0.0,0", "#%"})
    EXPECT_FALSE(formatNumber(1.5, false, f, {}).has_value()) << f;
  // Whole-number formats refuse fractions.
  EXPECT_FALSE(formatNumber(1.5, false, "D2", {}).has_value());
  EXPECT_FALSE(formatNumber(1.5, false, "X", {}).has_value());
}

}  // namespace
