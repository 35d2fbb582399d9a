#pragma once
// The base of every ad object the ad stand-in hands out (interstitial, rewarded video, rewarded
// interstitial, app-open ad, banner view, native-ad loader).
//
// An ad object belongs to the AdService that made it; once that service is gone (its engine
// destroyed) every call on the object does nothing and no event is raised any more. Events are
// raised on the service's worker thread (see ad_service.h); handlers that touch the game hand
// over to the main thread first.
#include <atomic>
#include <memory>
#include <string>

#include "platform/ads/ad_outcome.h"
#include "platform/ads/ad_types.h"

namespace eng {

namespace detail {
class AdCore;
}

enum class AdState { Idle, Loading, Loaded, Failed, Showing, Shown, Destroyed };
std::string_view adStateName(AdState s);

class AdObject : public std::enable_shared_from_this<AdObject> {
 public:
  virtual ~AdObject() = default;
  AdObject(const AdObject&) = delete;
  AdObject& operator=(const AdObject&) = delete;

  const std::string& unitId() const { return unit_; }
  AdFormat format() const { return format_; }
  AdState state() const;

  // Cancels a pending load, takes the ad off the screen without events, and silences it for
  // good. Safe to call more than once.
  void destroy();
  bool isDestroyed() const { return destroyed_.load(); }

 protected:
  AdObject(std::weak_ptr<detail::AdCore> core, AdFormat format, std::string unit)
      : core_(std::move(core)), format_(format), unit_(std::move(unit)) {}

  // Starts a load of this object (any earlier load of it is replaced).
  void startLoad(const AdRequest& request);

  // Raised on the worker thread once a load has finished.
  virtual void deliverLoad(bool filled, const AdError& error, const ResolvedAdOutcome& outcome) = 0;

  std::weak_ptr<detail::AdCore> core_;

 private:
  friend class detail::AdCore;
  const AdFormat format_;
  const std::string unit_;
  std::atomic<bool> destroyed_{false};
  // Guarded by the core's mutex.
  AdState state_ = AdState::Idle;
  int generation_ = 0;  // bumped by every load and by destroy: stale completions are dropped
  ResolvedAdOutcome outcome_;
  bool nonPersonalised_ = false;
};

}  // namespace eng
