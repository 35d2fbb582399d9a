#pragma once
// A full-screen interstitial for one ad unit: create (AdService::createInterstitial), load,
// isLoaded, show, destroy. Events (raised on the ad service's worker thread): loaded,
// failedToLoad, opened, failedToShow, closed.
#include "platform/ads/ad_event.h"
#include "platform/ads/full_screen_ad.h"

namespace eng {

class InterstitialAd : public FullScreenAd {
 public:
  InterstitialAd(std::weak_ptr<detail::AdCore> core, std::string unit)
      : FullScreenAd(std::move(core), AdFormat::Interstitial, std::move(unit), false) {}

  void load(const AdRequest& request) { startLoad(request); }
  void show() { startShow(); }

  AdEvent<> loaded;
  AdEvent<AdError> failedToLoad;
  AdEvent<> opened;
  AdEvent<AdError> failedToShow;
  AdEvent<> closed;

 protected:
  void deliverLoad(bool filled, const AdError& error, const ResolvedAdOutcome&) override {
    filled ? loaded.raise() : failedToLoad.raise(error);
  }
  void deliverShow(ShowEvent e, const AdError& error, const Reward&) override {
    switch (e) {
      case ShowEvent::Opened:
        opened.raise();
        break;
      case ShowEvent::FailedToShow:
        failedToShow.raise(error);
        break;
      case ShowEvent::Reward:
        break;
      case ShowEvent::Closed:
        closed.raise();
        break;
    }
  }
};

}  // namespace eng
