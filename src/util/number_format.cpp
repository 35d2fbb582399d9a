/*
 * Turns a number into text in two stages: the C library rounds and prints the magnitude, then that
 * text is cut at its dot and rejoined with the provider's separators and a sign. formatNumber
 * picks the route: an empty format or a non-finite value goes to plainNumber, a known letter with
 * up to two digits to the fixed or whole-number helpers, and the rest to digitPattern. A format
 * that does not fit comes back as nullopt, which leaves the fallback to the caller. The sign stays
 * apart from the digits until the end, so grouping and padding count digits alone.
 */
#include "util/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// |value| rounded to `decimals` places, as plain digits with "." before the decimals.
std::string fixedDigits(double value, int decimals) {
  // The first call only measures, since a large double can need over 300 characters. The extra
  // byte holds the terminator and is dropped again by the resize.
  const int n = std::snprintf(nullptr, 0, "%.*f", decimals, std::fabs(value));
  std::string s(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(s.data(), s.size(), "%.*f", decimals, std::fabs(value));
  s.resize(static_cast<size_t>(n));
  return s;
}

// Judges the rounded text, not the value: -0.004 at two decimals reads 0.00 and so gets no minus
// sign. An empty text counts as zero too.
bool allZero(const std::string& digits) {
  return digits.find_first_not_of("0.") == std::string::npos;
}

// Joins the integer and decimal digits of fixedDigits' text with the provider's separators.
std::string localise(const std::string& digits, bool negative, bool group, size_t minDecimals,
                     const FormatProvider& p) {
  const size_t dot = digits.find('.');
  std::string whole = digits.substr(0, dot);
  std::string frac = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
  // Decimals beyond the minimum are shown only when they count (digit patterns' #).
  while (frac.size() > minDecimals && frac.back() == '0') frac.pop_back();
  if (group && whole.size() > 3) {
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
      // A separator goes in where the digits still to come are a multiple of three: in 1234567
      // before the 2 and the 5. The test on i keeps 123456 from starting with one.
      if (i > 0 && (whole.size() - i) % 3 == 0) grouped += p.groupSeparator;
      grouped += whole[i];
    }
    whole = std::move(grouped);
  }
  std::string out = negative && !allZero(digits) ? "-" : "";
  out += whole;
  if (!frac.empty()) out += p.decimalSeparator + frac;
  return out;
}

std::string fixed(double value, int decimals, bool group, const FormatProvider& p) {
  return localise(fixedDigits(value, decimals), value < 0, group, static_cast<size_t>(decimals), p);
}

std::optional<std::string> digitPattern(double value, std::string_view f, const FormatProvider& p) {
  int minWhole = 0, minDecimals = 0, maxDecimals = 0;
  bool group = false, afterDot = false, anyDigit = false;
  for (char c : f) {
    if (c == '.') {
      if (afterDot) return std::nullopt;
      afterDot = true;
    } else if (c == ',') {
      if (afterDot) return std::nullopt;
      group = true;
    } else if (c == '0' || c == '#') {
      anyDigit = true;
      if (afterDot) {
        ++maxDecimals;
        // A 0 also makes the # places before it mandatory: ".#0" needs two decimals.
        if (c == '0') minDecimals = maxDecimals;
      } else if (c == '0') {
        ++minWhole;
      }
    } else {
      return std::nullopt;
    }
  }
  if (!anyDigit) return std::nullopt;
  std::string digits = fixedDigits(value, maxDecimals);
  const size_t dot = digits.find('.');
  std::string whole = digits.substr(0, dot);
  // The dot stays with the decimals, so localise can split the text again even when the integer
  // part is empty.
  const std::string rest = dot == std::string::npos ? std::string() : digits.substr(dot);
  if (whole == "0") whole.clear();  // shown only as far as the pattern's zeros ask
  while (static_cast<int>(whole.size()) < minWhole) whole.insert(whole.begin(), '0');
  std::string out = localise(whole + rest, value < 0, group, static_cast<size_t>(minDecimals), p);
  // localise keeps a lone separator out; an empty integer part stays empty (".5" for "#.#").
  return out;
}

// minDigits leaves out the sign, so -7 with 3 gives -007. A negative minDigits, passed when the
// format has no precision, pads nothing.
std::string wholeDigits(double value, int minDigits, bool hex, bool upper) {
  const auto v = static_cast<std::int64_t>(value);
  std::string s;
  if (hex) {
    char buf[16];
    std::snprintf(buf, sizeof buf, upper ? "%X" : "%x",
                  static_cast<unsigned>(static_cast<std::uint32_t>(v)));
    s = buf;
  } else {
    s = std::to_string(v < 0 ? -v : v);
  }
  while (static_cast<int>(s.size()) < minDigits) s.insert(s.begin(), '0');
  return (!hex && v < 0) ? "-" + s : s;
}

}  // namespace

std::string plainNumber(double value, bool whole) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (whole) return std::to_string(static_cast<std::int64_t>(value));
  char buf[64];
  // The shortest text is sought for the float, because 0.1f widened to a double would print as
  // 0.10000000149011612.
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
  return std::string(buf, r.ptr);
}

std::optional<std::string> formatNumber(double value, bool whole, std::string_view format,
                                        const FormatProvider& p) {
  if (format.empty()) return plainNumber(value, whole);
  // NaN and the infinities have no digits to lay out, and must not reach the integer cast in
  // wholeDigits.
  if (!std::isfinite(value)) return plainNumber(value, whole);
  const char kind = format[0];
  const std::string_view precision = format.substr(1);
  // A letter with a longer or non-digit tail goes on to digitPattern, which turns it down at the
  // letter.
  const bool standard = std::string_view("FfNnPpDdXx").find(kind) != std::string_view::npos &&
                        precision.size() <= 2 &&
                        precision.find_first_not_of("0123456789") == std::string_view::npos;
  if (!standard) return digitPattern(value, format, p);
  // -1 marks a missing precision, which keeps "F" (two decimals) apart from "F0" (none).
  const int n = precision.empty() ? -1 : std::stoi(std::string(precision));
  switch (kind) {
    case 'F':
    case 'f':
      return fixed(value, n < 0 ? 2 : n, false, p);
    case 'N':
    case 'n':
      return fixed(value, n < 0 ? 2 : n, true, p);
    case 'P':
    case 'p':
      // Scaling comes before rounding: 0.256 with "P0" becomes 25.6 and then 26%.
      return fixed(value * 100, n < 0 ? 2 : n, false, p) + "%";
    case 'D':
    case 'd':
      if (!whole) return std::nullopt;
      return wholeDigits(value, n, false, false);
    default:  // X, x
      if (!whole) return std::nullopt;
      return wholeDigits(value, n, true, kind == 'X');
  }
}
