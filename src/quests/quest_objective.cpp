/*
 * Passes objective text to the play UI and changes the coin balance, saving the sum before
 * announcing it: 1200 plus 500 is stored, then sent, as 1700.
 */
#include "quests/quest_objective.h"

#include "core/event_manager.h"
#include "core/game_play_ui.h"
#include "core/saved_keys.h"

namespace quest_objective {

void show(const std::string& objective) {
  if (GamePlayUI* ui = GamePlayUI::instance.get()) ui->ShowObjective(objective);
}

void payCoins(int coins) {
  const int total = SavedKeys::Coins.get() + coins;
  SavedKeys::Coins.set(total);
  EventManager::UpdateCoins.invoke(total);
}

}  // namespace quest_objective
