#pragma once
// The player's name as the game keeps and shows it: what a player typed, made into one short
// line of plain text.
#include <string>

namespace PlayerName {

// The most characters (UTF-8 characters, never half of one) a name keeps: enough for a name,
// short enough for the top bar.
inline constexpr int kMaxLength = 20;

// Without control characters (a line break, a tab, an escape), without spaces or tabs at either
// end, cut to kMaxLength characters, trimmed again after the cut; empty when nothing was left.
std::string clean(const std::string& typed);

}  // namespace PlayerName
