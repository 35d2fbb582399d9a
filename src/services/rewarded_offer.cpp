/*
 * Shows a rewarded ad on request and runs operation lists from scene data according to the
 * outcome. The label is refreshed from available() on enabling and on each update, while Offer
 * runs the same test again at the press and does not rely on the text shown.
 */
#include "services/rewarded_offer.h"

#include "services/ad_calls.h"

void RewardedOffer::describe(eng::TypeBuilder& t) {
  using R = RewardedOffer;
  t.field("label", &R::label)
      .field("readyText", &R::readyText)
      .field("waitingText", &R::waitingText)
      .field("onReward", &R::onReward)
      .field("onClosed", &R::onClosed)
      .field("onNoAd", &R::onNoAd)
      .state("available", &R::available)
      .op("Offer", &R::Offer);
}

namespace {
void runAll(const std::vector<eng::OpBinding>& bindings) {
  for (const eng::OpBinding& b : bindings) b.invoke();
}
}  // namespace

bool RewardedOffer::available() const {
  // Either format is enough, and the second is asked about only when the first is not available.
  return adCalls().IsBestRewardedAvailable() || adCalls().IsBestRewardedInterstitialAvailable();
}

void RewardedOffer::refreshLabel() {
  if (eng::Text* t = label.get()) t->text = available() ? readyText : waitingText;
}

void RewardedOffer::Offer() {
  if (!available()) {
    // Without an ad this is the only list that runs; onClosed belongs to an ad that was shown.
    runAll(onNoAd);
    return;
  }
  // The ad may close after this panel's scene has gone: the callbacks check the offer first.
  const eng::Ref<RewardedOffer> self(this);
  auto reward = [self] {
    if (RewardedOffer* o = self.get()) runAll(o->onReward);
  };
  // Both reward callbacks lead to the same list. The first drops its Reward argument, so the
  // operations run alike whatever it holds.
  adCalls().ShowBestTierRewarded([reward](Reward) { reward(); }, reward,
                                 [self] {
                                   if (RewardedOffer* o = self.get()) runAll(o->onClosed);
                                 });
}
