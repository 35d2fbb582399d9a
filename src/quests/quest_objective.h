#pragma once
// What the quest flow shows the player outside its own panels: the objective box of the HUD
// and the coin balance.
#include <string>

namespace quest_objective {

// GamePlayUI.ShowObjective with the text, when the scene has one.
void show(const std::string& objective);
// The objective box hidden: the quest it told of is over.
void clear();
// Adds coins to the saved "Coins" at once and tells the coin displays the new total.
void payCoins(int coins);

}  // namespace quest_objective
