/*
 * Takes the chest from locked to open and back. openChest starts reveal directly or from the
 * rewarded ad's callback, and relock clears the flag and switches the effects, chest and picture
 * back. The sequence runs on the host because the chest is not a component itself.
 */
#include "core/reward_chest.h"

#include "base/show_object.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "services/ad_calls.h"

void RewardChest::openChest(eng::Component& host, int buttonIndex) {
  if (buttonIndex == 0) {
    host.startSequence(reveal(buttonIndex));
    return;
  }
  // The chest lives inside its host: while the host is there, so is the chest.
  const eng::Ref<eng::Component> alive(&host);
  adCalls().ShowBestRewardedAvailable(
      [alive, this, buttonIndex] {
        if (eng::Component* h = alive.get()) h->startSequence(reveal(buttonIndex));
      },
      {});
}

void RewardChest::relock() {
  RewardRecieved = false;
  showObject(RewardEffects, false);
  showObject(RewardEffectsCam, false);
  showObject(ChestLocked, true);
  showObject(ChestUnlocked, false);
  showObject(RewardImage, false);
}

eng::Sequence<> RewardChest::reveal(int buttonIndex) {
  RewardRecieved = true;
  // Any index other than 0 or 1 selects the third button.
  const eng::ObjectRef& pressed = buttonIndex == 0   ? RewardButton1
                                  : buttonIndex == 1 ? RewardButton2
                                                     : RewardButton3;
  showObject(pressed, false);
  showObject(RewardEffects, true);
  showObject(ChestLocked, false);
  showObject(ChestUnlocked, true);
  showObject(RewardEffectsCam, true);
  co_await eng::wait::realSeconds(1);
  // The image is looked up only after the wait, so one destroyed in the meantime ends the sequence
  // quietly.
  eng::Image* picture = RewardImage.get();
  if (!picture) co_return;
  picture->sprite = sprites.empty()
                        ? std::string()
                        : sprites[static_cast<size_t>(eng::random().range(0, int(sprites.size())))];
  picture->object().setActive(true);
}
