#pragma once
// A rewarded video for one ad unit: create (AdService::createRewarded), load, isLoaded, show,
// destroy. It earns its reward only when it runs to its end: rewardEarned is then raised before
// closed; closed early it raises closed alone. The other events are those of DirectFullScreenAd.
#include "platform/ads/direct_full_screen_ad.h"

namespace eng {

class RewardedAd : public DirectFullScreenAd {
 public:
  RewardedAd(std::weak_ptr<detail::AdCore> core, std::string unit)
      : DirectFullScreenAd(std::move(core), AdFormat::Rewarded, std::move(unit), true) {}

  AdEvent<Reward> rewardEarned;

 protected:
  void rewarded(const Reward& r) override { rewardEarned.raise(r); }
};

}  // namespace eng
