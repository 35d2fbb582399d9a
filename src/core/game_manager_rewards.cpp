// GameManager: the quest-complete toast, then the reward prompt's end, which brings the
// level-complete panel and the rate prompt.
#include "base/game_events.h"
#include "base/saved_keys.h"
#include "base/show_object.h"
#include "core/game_manager.h"
#include "platform/core/engine.h"

void GameManager::QuestCompleteToastRoutine() {
  startSequence(questCompleteToast());
}

eng::Sequence<> GameManager::questCompleteToast() {
  showObject(QuestCompleteToast, true);
  co_await eng::wait::realSeconds(2);
  // The result panel comes up in the same step that takes the toast down, so no gap shows between
  // them.
  DisableRewardPromp();
  showObject(QuestCompleteToast, false);
}

void GameManager::DisableRewardPromp() {
  engine().events().raise(RewardPromptDismissed{isParkingMode});
  if (SavedKeys::RateUs.get() == 0)
    RateUsPrompt();
  else
    adCalls().ShowRectBanner();
  fuel.refuelFinished();
  chest.relock();
}

void GameManager::SetRateUsValue(int stars) {
  rating.answerPrompt(stars);
  invoke(eng::Name("delayedDisableRateUs"), 0.5f);
  adCalls().ShowRectBanner();
}
