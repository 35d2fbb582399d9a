#pragma once
// A rewarded video for one ad unit: create (AdService::createRewarded), load, isLoaded, show,
// destroy. It earns its reward only when it runs to its end, then rewardEarned is raised before
// closed; closed early it raises closed alone. Events (raised on the ad service's worker thread):
// loaded, failedToLoad, opened, failedToShow, rewardEarned, closed.
#include "platform/ads/ad_event.h"
#include "platform/ads/full_screen_ad.h"

namespace eng {

class RewardedAd : public FullScreenAd {
 public:
  RewardedAd(std::weak_ptr<detail::AdCore> core, std::string unit)
      : FullScreenAd(std::move(core), AdFormat::Rewarded, std::move(unit), true) {}

  void load(const AdRequest& request) { startLoad(request); }
  void show() { startShow(); }

  AdEvent<> loaded;
  AdEvent<AdError> failedToLoad;
  AdEvent<> opened;
  AdEvent<AdError> failedToShow;
  AdEvent<Reward> rewardEarned;
  AdEvent<> closed;

 protected:
  void deliverLoad(bool filled, const AdError& error, const ResolvedAdOutcome&) override {
    filled ? loaded.raise() : failedToLoad.raise(error);
  }
  void deliverShow(ShowEvent e, const AdError& error, const Reward& reward) override {
    switch (e) {
      case ShowEvent::Opened:
        opened.raise();
        break;
      case ShowEvent::FailedToShow:
        failedToShow.raise(error);
        break;
      case ShowEvent::Reward:
        rewardEarned.raise(reward);
        break;
      case ShowEvent::Closed:
        closed.raise();
        break;
    }
  }
};

}  // namespace eng
