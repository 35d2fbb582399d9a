#pragma once
// The analytics event names of the quest flow, built from the game manager's mode and level
// (n = the mode's current level + 1). Empty when the scene has no game manager, or no mode that
// logs the event; an empty name is not logged.
#include <string>

class GameManager;

namespace quest_events {

// A quest starts: "M_C_L_"n"_ST" (gangster), "CV_L_"n"_ST" (camper).
std::string questStarted(const GameManager* gm);
// Part i is done: "M_C_L_"n"_P_"i"_C", "M_CAMPR_L_"n"_P_"i"_C", "M_PARK_L_"n"_P_"i"_C"; the
// modes are tested gangster first, then camper, then parking.
std::string partCompleted(const GameManager* gm, int part);
// A quest is closed: "M_C_L_"n"_C" (gangster), "CV_L_"n"_C" (camper).
std::string questCompleted(const GameManager* gm);

void log(const std::string& event);

}  // namespace quest_events
