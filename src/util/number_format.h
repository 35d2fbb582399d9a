#pragma once
// Numbers as text for named-placeholder formatting (StringExtensionMethods::ToString).
//
// Formats understood (a letter, upper or lower case, then an optional precision of one or two
// digits):
//   F, Fn   fixed point with n decimals (2 when left out)                 1234.5 "F1" -> 1234.5
//   N, Nn   the same with the integer digits grouped in threes           1234.5 "N2" -> 1,234.50
//   P, Pn   the number times 100 with n decimals (2), then "%"             0.25 "P0" -> 25%
//   D, Dn   whole numbers only: at least n digits, padded with zeros           7 "D3" -> 007
//   X, Xn   whole numbers only: hexadecimal (X upper case, x lower), at least n digits; a
//           negative number as its 32-bit two's complement                   255 "X4" -> 00FF
// and digit patterns made of 0 (a digit always shown), # (a digit shown when it counts), one "."
// and "," (grouping, in the integer part):                          1234.5 "#,##0.00" -> 1,234.50
// A result whose digits are all zero has no minus sign. The separators come from the
// FormatProvider (invariant: "." and ",").
#include <optional>
#include <string>
#include <string_view>

struct FormatProvider {
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
};

// The number with no format: a whole number in decimal digits, any other in the fewest digits
// that read back as the same float, "NaN", "Infinity" or "-Infinity".
std::string plainNumber(double value, bool whole);

// The number in that format; none when the format is not understood for it (D and X take whole
// numbers only).
std::optional<std::string> formatNumber(double value, bool whole, std::string_view format,
                                        const FormatProvider& provider);
