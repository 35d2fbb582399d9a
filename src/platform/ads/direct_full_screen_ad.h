#pragma once
// A full-screen ad made directly for a unit and loaded by a call on it (interstitials and rewarded
// videos): load, isLoaded, show, destroy. Events (raised on the ad service's worker thread):
// loaded, failedToLoad, opened, failedToShow, closed.
#include "platform/ads/ad_event.h"
#include "platform/ads/full_screen_ad.h"

namespace eng {

class DirectFullScreenAd : public FullScreenAd {
 public:
  void load(const AdRequest& request) { startLoad(request); }
  void show() { startShow(); }

  AdEvent<> loaded;
  AdEvent<AdError> failedToLoad;
  AdEvent<> opened;
  AdEvent<AdError> failedToShow;
  AdEvent<> closed;

 protected:
  using FullScreenAd::FullScreenAd;

  // Raised when a rewarding ad has run to its end, before closed.
  virtual void rewarded(const Reward&) {}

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
        rewarded(reward);
        break;
      case ShowEvent::Closed:
        closed.raise();
        break;
    }
  }
};

}  // namespace eng
