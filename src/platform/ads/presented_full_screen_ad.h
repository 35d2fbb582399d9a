#pragma once
// A full-screen ad loaded through the AdService with a completion that receives the ad or an
// error (rewarded interstitials, app-open ads). Events (raised on the ad service's worker
// thread): presented, failedToPresent, dismissed.
#include <functional>
#include <memory>

#include "platform/ads/ad_event.h"
#include "platform/ads/full_screen_ad.h"

namespace eng {

class AdService;

template <class Ad>
class PresentedFullScreenAd : public FullScreenAd {
 public:
  using LoadDone = std::function<void(std::shared_ptr<Ad>, const AdError*)>;

  AdEvent<> presented;
  AdEvent<AdError> failedToPresent;
  AdEvent<> dismissed;

 protected:
  PresentedFullScreenAd(std::weak_ptr<detail::AdCore> core, AdFormat format, std::string unit,
                        bool rewarding, LoadDone done)
      : FullScreenAd(std::move(core), format, std::move(unit), rewarding),
        loadDone_(std::move(done)) {}

  // Raised when a rewarding ad has run to its end, before dismissed.
  virtual void rewarded(const Reward&) {}

  void deliverLoad(bool filled, const AdError& error, const ResolvedAdOutcome&) override {
    finishLoad<Ad>(loadDone_, filled, error);
  }
  void deliverShow(ShowEvent e, const AdError& error, const Reward& reward) override {
    switch (e) {
      case ShowEvent::Opened:
        presented.raise();
        break;
      case ShowEvent::FailedToShow:
        failedToPresent.raise(error);
        break;
      case ShowEvent::Reward:
        rewarded(reward);
        break;
      case ShowEvent::Closed:
        dismissed.raise();
        break;
    }
  }

 private:
  friend class AdService;
  void load(const AdRequest& request) { startLoad(request); }

  LoadDone loadDone_;  // called once, on the worker thread
};

}  // namespace eng
