#pragma once
// The modes' level numbers: 0-based, read from saved keys that anyone with the file can edit,
// advanced one by one, and shown to analytics as level + 1. A value no build writes (a negative
// level, a level at the largest int) must neither index before a list nor overflow.
#include <climits>
#include <string>
#include <string_view>

#include "platform/core/log.h"

namespace level_numbers {

// A saved level as the mode's level: a negative one is 0, with a warning naming the key.
inline int fromSaved(int saved, std::string_view key) {
  if (saved >= 0) return saved;
  eng::Log::warning("saved " + std::string(key) + " " + std::to_string(saved) +
                    " is below 0: the mode plays from level 0");
  return 0;
}

// The level after `level`; the largest one stays where it is rather than overflowing.
inline int next(int level) {
  return level == INT_MAX ? level : level + 1;
}

// The n of the analytics names: level + 1, worked out in 64 bits.
inline std::string shown(int level) {
  return std::to_string(static_cast<long long>(level) + 1);
}

}  // namespace level_numbers
