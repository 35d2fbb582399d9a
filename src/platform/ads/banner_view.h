#pragma once
// A banner view for one ad unit at a place on the screen: create (AdService::createBanner), load,
// show, hide, destroy. A view is wanted on screen from its creation until hide(); it is visible
// once loaded and while wanted. Events (raised on the ad service's worker thread): loaded,
// failedToLoad.
#include "platform/ads/ad_event.h"
#include "platform/ads/ad_object.h"

namespace eng {

class BannerView : public AdObject {
 public:
  BannerView(std::weak_ptr<detail::AdCore> core, std::string unit, AdSize size, AdPosition position)
      : AdObject(std::move(core), AdFormat::Banner, std::move(unit)),
        size_(size),
        position_(position) {}

  void load(const AdRequest& request) { startLoad(request); }
  void show() { setWanted(true); }
  void hide() { setWanted(false); }

  // In pixels; an adaptive size is resolved against the window when the view is made.
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  bool isVisible() const;

  AdEvent<> loaded;
  AdEvent<AdError> failedToLoad;

 protected:
  void deliverLoad(bool filled, const AdError& error, const ResolvedAdOutcome&) override {
    filled ? loaded.raise() : failedToLoad.raise(error);
  }

 private:
  friend class detail::AdCore;
  void setWanted(bool on);

  const AdSize size_;
  const AdPosition position_;
  bool wanted_ = true;  // guarded by the core's mutex
};

}  // namespace eng
