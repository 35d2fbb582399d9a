/*
 * Formats times as text without regard to locale.
 */
#include "parking/time_text.h"

#include <charconv>
#include <cmath>

namespace time_text {

std::string shortest(float v) {
  char buf[32];
  // Without a precision, to_chars writes the fewest digits that read back as the same float; it
  // adds no terminator, hence the string's explicit end.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string minutesAndSeconds(float minutes, float seconds) {
  const std::string m = (minutes < 10 ? "0" : "") + shortest(minutes);
  // Rounds down, so 59.9 shows as 59 and never as 60.
  const int s = static_cast<int>(std::floor(seconds));
  const std::string sec = (seconds < 10 ? "0" : "") + std::to_string(s);
  return m + ":" + sec;
}

}  // namespace time_text
