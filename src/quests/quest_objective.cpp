/*
 * Hands the quest flow's objective text to the HUD and its payments to the coin balance; with no
 * HUD the text calls do nothing.
 */
#include "quests/quest_objective.h"

#include "base/coin_balance.h"
#include "core/game_play_ui.h"

namespace quest_objective {

void show(const std::string& objective) {
  if (GamePlayUI* ui = GamePlayUI::instance.get()) ui->ShowObjective(objective);
}

void clear() {
  if (GamePlayUI* ui = GamePlayUI::instance.get()) ui->HideObjective();
}

void payCoins(int coins) {
  CoinBalance::earn(coins);
}

}  // namespace quest_objective
