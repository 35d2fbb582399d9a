// GameManager: the quest-complete toast, the reward prompt and its chest, the rate prompt.
#include <algorithm>
#include <string>

#include "base/game_events.h"
#include "base/saved_keys.h"
#include "base/show_object.h"
#include "core/game_manager.h"
#include "platform/analytics/analytics_log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "services/review_handler.h"

void GameManager::QuestCompleteToastRoutine() {
  startSequence(questCompleteToast());
}

eng::Sequence<> GameManager::questCompleteToast() {
  showObject(QuestCompleteToast, true);
  co_await eng::wait::realSeconds(2);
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
  RewardRecieved = false;
  showObject(RewardEffects, false);
  showObject(RewardEffectsCam, false);
  showObject(ChestLocked, true);
  showObject(ChestUnlocked, false);
  showObject(RewardImage, false);
}

void GameManager::RateUsPrompt() {
  adCalls().HideBanner();
  showObject(rateUsPanel, true);
}

void GameManager::GetRandomRewardFromChest(int buttonIndex) {
  if (buttonIndex == 0) {
    startSequence(revealReward(buttonIndex));
    return;
  }
  // The other chests open only once a rewarded video has paid; no video, no chest.
  const eng::Ref<GameManager> self(this);
  adCalls().ShowBestRewardedAvailable(
      [self, buttonIndex] {
        if (self) self->startSequence(self->revealReward(buttonIndex));
      },
      {});
}

eng::Sequence<> GameManager::revealReward(int buttonIndex) {
  RewardRecieved = true;
  const eng::ObjectRef& pressed = buttonIndex == 0   ? RewardButton1
                                  : buttonIndex == 1 ? RewardButton2
                                                     : RewardButton3;
  showObject(pressed, false);
  showObject(RewardEffects, true);
  showObject(ChestLocked, false);
  showObject(ChestUnlocked, true);
  showObject(RewardEffectsCam, true);
  co_await eng::wait::realSeconds(1);
  eng::Image* picture = RewardImage.get();
  if (!picture) co_return;
  picture->sprite = sprites.empty()
                        ? std::string()
                        : sprites[static_cast<size_t>(eng::random().range(0, int(sprites.size())))];
  picture->object().setActive(true);
}

void GameManager::SetRateUsValue(int stars) {
  if (stars >= 3) {
    if (ReviewHandler* review = ReviewHandler::instance.get()) review->LaunchFlowOperation();
    eng::AnalyticsLog::instance().log("RateUsLevel " + std::to_string(stars));
  }
  const size_t lit = static_cast<size_t>(std::clamp(stars, 0, int(rateUsStars.size())));
  for (size_t i = 0; i < lit; ++i)
    if (eng::Image* star = rateUsStars[i].get()) star->color = eng::Color{0, 1, 0, 1};
  SavedKeys::RateUs.set(1);
  invoke(eng::Name("delayedDisableRateUs"), 0.5f);
  adCalls().ShowRectBanner();
}

void GameManager::delayedDisableRateUs() {
  showObject(rateUsPanel, false);
}
