/*
 * Writes a float or double as the shortest decimal text that reads back to the same value, and
 * parses such text again. Writing splits off the sign, tries growing digit counts on the
 * magnitude, tests each candidate by reading it back through the C library, then picks fixed or
 * scientific layout and copies it into the caller's range. Reading finds the end of the number by
 * its own grammar first and hands just that piece to the C library.
 */
#include "platform/core/float_chars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace eng {
namespace {

template <class T>
T readBack(const char* text) {
  // A float is parsed straight to float, since rounding to double first and then to float could
  // land on a different value.
  if constexpr (std::is_same_v<T, float>) {
    return std::strtof(text, nullptr);
  } else {
    return std::strtod(text, nullptr);
  }
}

// Digits (no point, no sign) and the power of ten of the first one.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// Expects a finite, non-negative v. The %e form puts one digit before the point, so precision - 1
// digits follow it: 12.5 at precision 3 prints 1.25e+01 and becomes digits "125", exponent 1.
Decimal decimalOf(double v, int precision) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
  Decimal d;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p) {
    if (std::isdigit(static_cast<unsigned char>(*p))) d.digits += *p;
  }
  // p rests on the 'e' here, so the text after it is the signed exponent.
  d.exponent = std::atoi(p + 1);
  return d;
}

std::string scientificText(const Decimal& d) {
  std::string s(1, d.digits[0]);
  if (d.digits.size() > 1) s += "." + d.digits.substr(1);
  char e[16];
  // The exponent has a sign and at least two digits, so 5 is written e+05 and 120 is written
  // e+120.
  std::snprintf(e, sizeof e, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return s + e;
}

// The neighbour of a decimal one unit up or down in its last digit, at the same digit count
// (empty when that would change the count).
Decimal step(const Decimal& d, int by) {
  Decimal n = d;
  int i = static_cast<int>(n.digits.size()) - 1;
  for (; i >= 0; --i) {
    char& c = n.digits[static_cast<size_t>(i)];
    if (by > 0) {
      if (c != '9') {
        ++c;
        break;
      }
      c = '0';
    } else {
      if (c != '0') {
        --c;
        break;
      }
      c = '9';
    }
  }
  // i < 0 means the carry ran off the front, as with "999" up. A leading zero means a borrow
  // emptied the first digit, as with "100" down.
  if (i < 0 || n.digits[0] == '0') return {};
  return n;
}

template <class T>
bool roundTrips(const Decimal& d, T v) {
  // step() marks a missing neighbour with empty digits, and scientificText() reads digits[0], so
  // this test must come first.
  if (d.digits.empty()) return false;
  const std::string text = scientificText(d);
  return readBack<T>(text.c_str()) == v;
}

// Used to rank two candidates that both read back to v; compared as T, they would be equal.
long double valueOf(const Decimal& d) {
  return std::strtold(scientificText(d).c_str(), nullptr);
}

template <class T>
Decimal shortestDecimal(T v) {
  // At max_digits10 digits (9 for float, 17 for double) the nearest decimal is certain to read
  // back, so the loop stops short of it and the last return needs no test.
  const int most = std::numeric_limits<T>::max_digits10;
  for (int p = 1; p < most; ++p) {
    const Decimal nearest = decimalOf(static_cast<double>(v), p);
    if (roundTrips(nearest, v)) return nearest;
    // Next to a power of two the values round to are spaced unevenly, so the nearest decimal
    // may miss while its neighbour reads back; of the two, the closer to v wins.
    const Decimal up = step(nearest, 1), down = step(nearest, -1);
    const bool upOk = roundTrips(up, v), downOk = roundTrips(down, v);
    if (upOk && downOk) {
      const long double x = static_cast<long double>(v);
      return std::fabs(valueOf(up) - x) < std::fabs(valueOf(down) - x) ? up : down;
    }
    if (upOk) return up;
    if (downOk) return down;
  }
  return decimalOf(static_cast<double>(v), most);
}

// Places the point by the exponent: "125" gives 12.5 for exponent 1, and "5" gives 0.005 for
// exponent -3, with two zeros filled in. v is needed only for whole numbers, where 2^60 prints as
// 1152921504606846976 although its shortest digits end at ...847.
std::string fixedText(const Decimal& d, double v) {
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent >= n - 1) {
    // A whole number: its exact digits, which are as short as the rounded ones padded with zeros
    // and nearer the value.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(v));
    return buf;
  }
  if (d.exponent >= 0) {
    const auto whole = static_cast<size_t>(d.exponent + 1);
    return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
  }
  return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
}

// Writes the whole text or nothing, and adds no terminating NUL; the returned pointer marks the
// end.
std::to_chars_result put(char* first, char* last, const std::string& text) {
  if (last - first < static_cast<std::ptrdiff_t>(text.size())) {
    return {last, std::errc::value_too_large};
  }
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

template <class T>
std::to_chars_result shortest(char* first, char* last, T v) {
  // signbit rather than v < 0, so that negative zero keeps its sign and comes out as "-0".
  const std::string sign = std::signbit(v) ? "-" : "";
  if (std::isnan(v)) return put(first, last, sign + "nan");
  if (std::isinf(v)) return put(first, last, sign + "inf");
  // Zero, like nan and inf, is answered before the digit search, which works on a positive finite
  // magnitude.
  if (v == 0) return put(first, last, sign + "0");
  const T magnitude = std::fabs(v);
  const Decimal d = shortestDecimal(magnitude);
  const std::string sci = scientificText(d);
  const std::string fixed = fixedText(d, static_cast<double>(magnitude));
  // Fixed wins a tie: 10000 and 1e+04 both take five characters, so 10000 is written, while 100000
  // loses to 1e+05.
  return put(first, last, sign + (fixed.size() <= sci.size() ? fixed : sci));
}

// Ignores case in the input only, so `word` must be given in lower case.
bool startsWithWord(const char* p, const char* last, const char* word) {
  const auto n = static_cast<std::ptrdiff_t>(std::strlen(word));
  if (last - p < n) return false;
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(p[i])) != word[i]) return false;
  }
  return true;
}

// The end of the longest general-format number at `p`, or `p` when there is none.
const char* numberEnd(const char* p, const char* last) {
  const char* start = p;
  if (p != last && *p == '-') ++p;
  // Tested before "inf", which would otherwise match first and leave "inity" unread.
  if (startsWithWord(p, last, "infinity")) return p + 8;
  if (startsWithWord(p, last, "inf")) return p + 3;
  if (startsWithWord(p, last, "nan")) {
    p += 3;
    // A bracketed suffix counts only when it is closed: "nan(1)" is taken whole, but "nan(1" ends
    // after "nan".
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
      if (q != last && *q == ')') return q + 1;
    }
    return p;
  }
  const auto digit = [&](const char* q) {
    return q != last && std::isdigit(static_cast<unsigned char>(*q));
  };
  bool any = false;
  while (digit(p)) ++p, any = true;
  if (p != last && *p == '.') {
    ++p;
    while (digit(p)) ++p, any = true;
  }
  // At least one digit is needed on either side of the point, so "1." and ".5" are numbers while
  // "." and "-" are not.
  if (!any) return start;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    // The exponent is taken only if a digit follows; "1e+" ends after the 1 and leaves "e+" to the
    // caller.
    if (digit(q)) {
      while (digit(q)) ++q;
      p = q;
    }
  }
  return p;
}

template <class T>
std::from_chars_result readNumber(const char* first, const char* last, T& value) {
  const char* end = numberEnd(first, last);
  if (end == first) return {first, std::errc::invalid_argument};
  // The C functions need a terminated string, and the copy also keeps them from reading past the
  // accepted piece: "0x10" yields 0 and stops at the x.
  const std::string text(first, end);
  errno = 0;
  char* stop = nullptr;
  T v;
  if constexpr (std::is_same_v<T, float>) {
    v = std::strtof(text.c_str(), &stop);
  } else {
    v = std::strtod(text.c_str(), &stop);
  }
  if (stop != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
  // ERANGE may also be set for a tiny result that is still nonzero, which is accepted; only
  // overflow to infinity and underflow to zero are refused. A written "inf" sets no ERANGE and
  // passes.
  if (errno == ERANGE && (std::isinf(v) || v == 0)) return {end, std::errc::result_out_of_range};
  value = v;
  return {end, std::errc{}};
}

}  // namespace

std::to_chars_result shortestChars(char* first, char* last, double value) {
  return shortest(first, last, value);
}
std::to_chars_result shortestChars(char* first, char* last, float value) {
  return shortest(first, last, value);
}
std::from_chars_result readFloating(const char* first, const char* last, double& value) {
  return readNumber(first, last, value);
}
std::from_chars_result readFloating(const char* first, const char* last, float& value) {
  return readNumber(first, last, value);
}

}  // namespace eng
