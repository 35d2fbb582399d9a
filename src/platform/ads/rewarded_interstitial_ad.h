#pragma once
// A rewarded interstitial. Loaded through AdService::loadRewardedInterstitial, whose completion
// receives the ad or an error. show(onReward) runs onReward when the ad has run to its end, before
// dismissed. Shown once: a second show raises failedToPresent. Events: those of
// PresentedFullScreenAd.
#include "platform/ads/presented_full_screen_ad.h"

namespace eng {

class RewardedInterstitialAd : public PresentedFullScreenAd<RewardedInterstitialAd> {
 public:
  RewardedInterstitialAd(std::weak_ptr<detail::AdCore> core, std::string unit, LoadDone done)
      : PresentedFullScreenAd(std::move(core), AdFormat::RewardedInterstitial, std::move(unit),
                              true, std::move(done)) {}

  void show(std::function<void(Reward)> onReward) {
    onReward_.set(std::move(onReward));
    startShow();
  }

 protected:
  void rewarded(const Reward& r) override { onReward_.raise(r); }

 private:
  AdEvent<Reward> onReward_;
};

}  // namespace eng
