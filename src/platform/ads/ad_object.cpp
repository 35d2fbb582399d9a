/*
 * Forwards calls on an ad object to the shared core. Each call first turns the weak pointer into a
 * strong one, then takes the core's mutex, and only then touches guarded state. With the core
 * gone, queries give a fixed answer and commands change nothing except the destroyed flag.
 */
#include "platform/ads/ad_object.h"

#include "platform/ads/ad_core.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/full_screen_ad.h"

namespace eng {

std::string_view adStateName(AdState s) {
  switch (s) {
    case AdState::Idle:
      return "idle";
    case AdState::Loading:
      return "loading";
    case AdState::Loaded:
      return "loaded";
    case AdState::Failed:
      return "failed";
    case AdState::Showing:
      return "showing";
    case AdState::Shown:
      return "shown";
    case AdState::Destroyed:
      return "destroyed";
  }
  return "?";
}

AdState AdObject::state() const {
  auto core = core_.lock();
  // `core` is declared before `lock`, so the mutex is released before what may be its last owner.
  if (!core) return destroyed_ ? AdState::Destroyed : AdState::Idle;
  std::lock_guard lock(core->mutex);
  return state_;
}

void AdObject::destroy() {
  if (auto core = core_.lock()) {
    std::lock_guard lock(core->mutex);
    core->destroy(*this);
  } else {
    // No core is left to do this, and state() reads the flag to answer Destroyed instead of Idle.
    destroyed_ = true;
  }
}

void AdObject::startLoad(const AdRequest& request) {
  auto core = core_.lock();
  if (!core) return;
  std::lock_guard lock(core->mutex);
  core->startLoad(*this, request);
}

void FullScreenAd::startShow() {
  auto core = core_.lock();
  if (!core) return;
  std::lock_guard lock(core->mutex);
  core->startShow(*this);
}

bool BannerView::isVisible() const {
  auto core = core_.lock();
  if (!core) return false;
  std::lock_guard lock(core->mutex);
  // stateOf() is used because state() would lock the same non-recursive mutex again.
  return wanted_ && detail::AdCore::stateOf(*this) == AdState::Loaded;
}

void BannerView::setWanted(bool on) {
  auto core = core_.lock();
  if (!core) return;
  std::lock_guard lock(core->mutex);
  wanted_ = on;
}

}  // namespace eng
