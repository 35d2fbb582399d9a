#pragma once
// A rewarded interstitial. Loaded through AdService::loadRewardedInterstitial, whose completion
// receives the ad or an error. show(onReward) runs onReward when the ad has run to its end.
// Events (raised on the ad service's worker thread): presented, failedToPresent, dismissed.
// Shown once: a second show raises failedToPresent.
#include <functional>

#include "platform/ads/ad_event.h"
#include "platform/ads/full_screen_ad.h"

namespace eng {

class RewardedInterstitialAd : public FullScreenAd {
 public:
  using LoadDone = std::function<void(std::shared_ptr<RewardedInterstitialAd>, const AdError*)>;

  RewardedInterstitialAd(std::weak_ptr<detail::AdCore> core, std::string unit, LoadDone done)
      : FullScreenAd(std::move(core), AdFormat::RewardedInterstitial, std::move(unit), true),
        loadDone_(std::move(done)) {}

  void show(std::function<void(Reward)> onReward);

  AdEvent<> presented;
  AdEvent<AdError> failedToPresent;
  AdEvent<> dismissed;

 protected:
  void deliverLoad(bool filled, const AdError& error, const ResolvedAdOutcome&) override;
  void deliverShow(ShowEvent e, const AdError& error, const Reward& reward) override;

 private:
  friend class AdService;
  void load(const AdRequest& request) { startLoad(request); }

  LoadDone loadDone_;
  AdEvent<Reward> onReward_;
};

}  // namespace eng
