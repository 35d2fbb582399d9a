#pragma once
// The shortest round-trip text of a float or double and its reading back, written the way
// std::to_chars and std::from_chars (general format) do, for standard libraries that lack the
// floating-point forms. Saved values and JSON are written with them, so the text must come out
// character for character as the full library writes it: the fewest digits that read back to the
// same value, in fixed notation unless scientific is shorter, integers in fixed written exactly.
#include <charconv>

namespace eng {

std::to_chars_result shortestChars(char* first, char* last, double value);
std::to_chars_result shortestChars(char* first, char* last, float value);

// General format only: an optional '-', digits with an optional fraction and exponent, or
// inf/infinity/nan; no leading blanks, no '+', no hexadecimal. A value out of range leaves
// `value` as it was and says result_out_of_range.
std::from_chars_result readFloating(const char* first, const char* last, double& value);
std::from_chars_result readFloating(const char* first, const char* last, float& value);

}  // namespace eng
