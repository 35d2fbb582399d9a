#pragma once
// A full-screen interstitial for one ad unit: create (AdService::createInterstitial), load,
// isLoaded, show, destroy; the events of DirectFullScreenAd.
#include "platform/ads/direct_full_screen_ad.h"

namespace eng {

class InterstitialAd : public DirectFullScreenAd {
 public:
  InterstitialAd(std::weak_ptr<detail::AdCore> core, std::string unit)
      : DirectFullScreenAd(std::move(core), AdFormat::Interstitial, std::move(unit), false) {}
};

}  // namespace eng
