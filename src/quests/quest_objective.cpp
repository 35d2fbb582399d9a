#include "quests/quest_objective.h"

#include "base/event_manager.h"
#include "base/saved_keys.h"
#include "core/game_play_ui.h"

namespace quest_objective {

void show(const std::string& objective) {
  if (GamePlayUI* ui = GamePlayUI::instance.get()) ui->ShowObjective(objective);
}

void clear() {
  if (GamePlayUI* ui = GamePlayUI::instance.get()) ui->HideObjective();
}

void payCoins(int coins) {
  const int total = SavedKeys::Coins.get() + coins;
  SavedKeys::Coins.set(total);
  EventManager::UpdateCoins.invoke(total);
}

}  // namespace quest_objective
