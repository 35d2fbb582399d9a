#pragma once
// An app-open ad. Loaded through AdService::loadAppOpen, whose completion receives the ad or an
// error; shown once with show(). Events (raised on the ad service's worker thread): presented,
// failedToPresent, dismissed.
#include <functional>

#include "platform/ads/ad_event.h"
#include "platform/ads/full_screen_ad.h"

namespace eng {

class AppOpenAd : public FullScreenAd {
 public:
  using LoadDone = std::function<void(std::shared_ptr<AppOpenAd>, const AdError*)>;

  AppOpenAd(std::weak_ptr<detail::AdCore> core, std::string unit, ScreenOrientation orientation,
            LoadDone done)
      : FullScreenAd(std::move(core), AdFormat::AppOpen, std::move(unit), false),
        orientation_(orientation),
        loadDone_(std::move(done)) {}

  void show() { startShow(); }
  ScreenOrientation orientation() const { return orientation_; }

  AdEvent<> presented;
  AdEvent<AdError> failedToPresent;
  AdEvent<> dismissed;

 protected:
  void deliverLoad(bool filled, const AdError& error, const ResolvedAdOutcome&) override;
  void deliverShow(ShowEvent e, const AdError& error, const Reward& reward) override;

 private:
  friend class AdService;
  void load(const AdRequest& request) { startLoad(request); }

  const ScreenOrientation orientation_;
  LoadDone loadDone_;
};

}  // namespace eng
