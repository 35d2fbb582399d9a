#include "quests/quest.h"

#include <unordered_set>

#include "base/show_object.h"
#include "core/game_manager.h"
#include "core/game_ui.h"
#include "platform/core/scene_object.h"
#include "quests/quest_events.h"
#include "quests/quest_manager.h"
#include "quests/quest_objective.h"
#include "quests/quest_part.h"

void Quest::describe(eng::TypeBuilder& t) {
  // 0 and 1 are the only offers there are: any other value would leave the quest never offered.
  t.field("ServingType", &Quest::ServingType)
      .range(0, 1)
      .field("questParts", &Quest::questParts)
      .rule("questParts", &Quest::partsFault)
      .field("enableInQuest", &Quest::enableInQuest)
      .field("questObjective", &Quest::questObjective)
      .state("currentQuestPartIndex", &Quest::currentQuestPartIndex)
      .state("currentQuestPart", &Quest::currentQuestPart)
      .op("StartQuest", &Quest::StartQuest)
      .op("StartNextQuestPart", &Quest::StartNextQuestPart);
}

std::string Quest::partsFault() const {
  if (questParts.empty()) return "a quest has at least one part";
  // A part is shown when reached and hidden when done: the quest's own object would hide the
  // quest, and one part listed twice would be set up again after its tear-down.
  std::unordered_set<const eng::SceneObject*> seen;
  for (size_t i = 0; i < questParts.size(); ++i) {
    const eng::SceneObject* o = questParts[i].get();
    if (!o) continue;
    if (o == &object()) return "part " + std::to_string(i) + " is the quest's own object";
    if (!seen.insert(o).second)
      return "part " + std::to_string(i) + " (" + o->name() + ") is listed before";
  }
  return "";
}

QuestPart* Quest::partAt(int index) const {
  if (index < 0 || index >= partCount()) return nullptr;
  eng::SceneObject* o = questParts[index].get();
  return o ? o->getComponent<QuestPart>() : nullptr;
}

void Quest::StartQuest() {
  if (questParts.empty()) return;
  currentQuestPartIndex = 0;
  currentQuestPart = partAt(0);
  if (GameManager* gm = GameManager::Instance.get()) gm->questJustCompleted = false;
  for (const eng::ObjectRef& o : enableInQuest) showObject(o, true);
  if (QuestManager* qm = QuestManager::instance.get()) showObject(qm->questButtonPanel, false);
  const QuestPart* first = currentQuestPart.get();
  if (!first || first->questType != QuestTypes::Cutscene) quest_objective::show(questObjective);
  // Shown last: part 0's set-up may already lead on (a Transformation, a NextPart).
  startPart(0);
}

void Quest::startPart(int index) {
  eng::SceneObject* o = questParts[index].get();
  if (!o) return;
  // A part still showing from an earlier run of this quest (a NextPart hides the part after it,
  // not itself) starts afresh: its set-up runs each time the part starts.
  if (o->activeInHierarchy()) o->setActive(false);
  o->setActive(true);
}

void Quest::StartNextQuestPart() {
  const int count = partCount();
  // Only a part within the list is hidden and logged: a completion that comes after the last
  // part (out of the van and back in before the quest is closed) finds nothing to hide.
  if (currentQuestPartIndex >= 0 && currentQuestPartIndex < count) {
    showObject(questParts[currentQuestPartIndex], false);
    quest_events::log(
        quest_events::partCompleted(GameManager::Instance.get(), currentQuestPartIndex));
  }
  ++currentQuestPartIndex;
  if (currentQuestPartIndex > count) return;
  if (currentQuestPartIndex == count) {
    if (GameManager* gm = GameManager::Instance.get()) gm->QuestCompleteToastRoutine();
    quest_objective::payCoins(500);
    return;
  }
  currentQuestPart = partAt(currentQuestPartIndex);
  startPart(currentQuestPartIndex);
}

eng::SequenceTask<> Quest::StopThenAdvance() {
  // The sequence is started on the quest, not on the destination point that asks for it, because
  // that point hides itself straight afterwards.
  return startSequence(stopThenAdvance());
}

eng::Sequence<> Quest::stopThenAdvance() {
  if (GameUI* ui = GameUI::instance.get()) {
    auto stopped = ui->DisableControlsAndStopVehicle();
    co_await stopped;
  }
  StartNextQuestPart();
}
