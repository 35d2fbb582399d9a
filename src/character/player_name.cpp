#include "character/player_name.h"

#include "platform/ui/text_input.h"

namespace PlayerName {

namespace {

bool isSpace(char c) {
  return c == ' ';
}

std::string trimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && isSpace(s[a])) ++a;
  while (b > a && isSpace(s[b - 1])) --b;
  return s.substr(a, b - a);
}

}  // namespace

std::string clean(const std::string& typed) {
  std::string line;
  line.reserve(typed.size());
  // Bytes of multi-byte characters are all at 0x80 and above, so this drops no part of one.
  for (char c : typed) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) continue;
    line += c;
  }
  return trimmed(eng::TextInput::truncateUtf8(trimmed(line), kMaxLength));
}

}  // namespace PlayerName
