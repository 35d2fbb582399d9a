#pragma once
// The time texts of the bay levels: a float's shortest decimal form ("59", "3", "0.5") and the
// finish menu's minutes and seconds with a leading zero under 10 ("03:07").
#include <string>

namespace time_text {

std::string shortest(float v);
// M + ":" + S: M the minutes' shortest form, S the whole seconds, each with a "0" before it
// under 10.
std::string minutesAndSeconds(float minutes, float seconds);

}  // namespace time_text
