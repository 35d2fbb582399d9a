#pragma once
// What the full-screen formats share: load, is-loaded, show once, and their time on screen.
//
// A loaded ad shows once: from show() on it is no longer loaded, whatever happens on screen.
// One full-screen ad is on screen at a time; the AdService reports what is shown (display()) and
// closes it (closeDisplayedAd()). A show of an ad that is not loaded, or while another ad is on
// screen, raises the format's failed-to-show event and changes nothing.
#include <functional>

#include "platform/ads/ad_object.h"

namespace eng {

class FullScreenAd : public AdObject {
 public:
  bool isLoaded() const { return state() == AdState::Loaded; }

 protected:
  enum class ShowEvent { Opened, FailedToShow, Reward, Closed };

  FullScreenAd(std::weak_ptr<detail::AdCore> core, AdFormat format, std::string unit,
               bool rewarding)
      : AdObject(std::move(core), format, std::move(unit)), rewarding_(rewarding) {}

  void startShow();
  // Raised on the worker thread for the show's events.
  virtual void deliverShow(ShowEvent e, const AdError& error, const Reward& reward) = 0;

  // For formats loaded through a completion (rewarded interstitial, app-open): calls it once,
  // with this ad or with the error.
  template <class Ad, class Done>
  void finishLoad(Done& done, bool filled, const AdError& error) {
    Done call = std::move(done);
    done = nullptr;
    if (!call) return;
    if (filled) {
      call(std::static_pointer_cast<Ad>(shared_from_this()), nullptr);
    } else {
      call(nullptr, &error);
    }
  }

 private:
  friend class detail::AdCore;
  const bool rewarding_;  // earns a reward when it runs to its end
};

}  // namespace eng
