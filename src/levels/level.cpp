#include "levels/level.h"

#include <string>

#include "base/event_manager.h"
#include "base/saved_keys.h"
#include "base/show_object.h"
#include "core/game_manager.h"
#include "core/game_ui.h"
#include "levels/level_manager.h"
#include "levels/level_part.h"
#include "platform/analytics/analytics_log.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

void Level::describe(eng::TypeBuilder& t) {
  t.field("ServingType", &Level::ServingType)
      .field("questParts", &Level::questParts)
      .field("enableInQuest", &Level::enableInQuest)
      .field("questObjective", &Level::questObjective)
      .state("currentQuestPartIndex", &Level::currentQuestPartIndex)
      .state("currentQuestPart", &Level::currentQuestPart)
      .op("StartQuest", &Level::StartQuest)
      .op("StartNextQuestPart", &Level::StartNextQuestPart)
      .op("EnableLevelCompletePanel", &Level::EnableLevelCompletePanel);
}

LevelPart* Level::partAt(int index) const {
  if (index < 0 || index >= partCount()) return nullptr;
  eng::SceneObject* o = questParts[index].get();
  return o ? o->getComponent<LevelPart>() : nullptr;
}

void Level::StartQuest() {
  eng::Log::info("Level Started");
  if (!questParts.empty()) {
    currentQuestPartIndex = 0;
    currentQuestPart = partAt(0);
    if (GameManager* gm = GameManager::Instance.get()) gm->questJustCompleted = false;
    showObject(questParts[0], true);
  }
  for (const eng::ObjectRef& o : enableInQuest) showObject(o, true);
}

void Level::StartNextQuestPart() {
  eng::Log::info("Level Next Part Started");
  const int count = partCount();
  // Only a part within the list is hidden and logged: a goal met after the last part (a video
  // ending after its skip) finds nothing to hide and pays nothing again.
  if (currentQuestPartIndex < 0 || currentQuestPartIndex >= count) return;
  showObject(questParts[currentQuestPartIndex], false);
  GameManager* gm = GameManager::Instance.get();
  eng::AnalyticsLog::instance().log("M_PARK_L_" +
                                    std::to_string((gm ? gm->currentParkingLevel : 0) + 1) + "_P_" +
                                    std::to_string(currentQuestPartIndex) + "_C");
  ++currentQuestPartIndex;
  if (currentQuestPartIndex == count) {
    // The zone stops the countdown before a level can end; a level ending on a cutscene has
    // its countdown still running, which must not run out over the level-complete panel.
    if (LevelManager* lm = LevelManager::instance.get()) lm->StopLevelCountdown();
    if (gm) gm->QuestCompleteToastRoutine();
    const int coins = SavedKeys::Coins.get() + 500;
    SavedKeys::Coins.set(coins);
    EventManager::UpdateCoins.invoke(coins);
    return;
  }
  currentQuestPart = partAt(currentQuestPartIndex);
  showObject(questParts[currentQuestPartIndex], true);
}

void Level::EnableLevelCompletePanel() {
  LevelManager* lm = LevelManager::instance.get();
  if (lm) {
    showObject(lm->LevelTimer, false);
    showObject(lm->LevelCompleteRewardedPanel, true);
  }
  if (GameUI* ui = GameUI::instance.get()) showObject(ui->panels.vehicleControl, true);
}
