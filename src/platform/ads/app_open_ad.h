#pragma once
// An app-open ad. Loaded through AdService::loadAppOpen, whose completion receives the ad or an
// error; shown once with show(). Events: those of PresentedFullScreenAd.
#include "platform/ads/presented_full_screen_ad.h"

namespace eng {

class AppOpenAd : public PresentedFullScreenAd<AppOpenAd> {
 public:
  AppOpenAd(std::weak_ptr<detail::AdCore> core, std::string unit, ScreenOrientation orientation,
            LoadDone done)
      : PresentedFullScreenAd(std::move(core), AdFormat::AppOpen, std::move(unit), false,
                              std::move(done)),
        orientation_(orientation) {}

  void show() { startShow(); }
  ScreenOrientation orientation() const { return orientation_; }

 private:
  const ScreenOrientation orientation_;
};

}  // namespace eng
