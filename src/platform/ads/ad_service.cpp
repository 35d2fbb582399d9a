/*
 * Creates ad objects tied to one shared core and drives that core once per frame. Outcome changes
 * and status queries work on the core under its mutex and return copies. beforeUpdate() advances
 * the core by real frame time under the same mutex, releases it, then has the worker raise the
 * callbacks that came due and waits for them.
 */
#include "platform/ads/ad_service.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/settings/settings.h"

namespace eng {

namespace {
// The stand-in's anchored adaptive height for a landscape screen: a slim strip, 32 to 90 pixels.
AdSize resolved(AdSize size) {
  // A fixed size passes unchanged. An adaptive height is a sixteenth of the width within the
  // limits: 1280 gives 80, 1920 gives 120 cut to 90, and 400 gives 25 raised to 32. createBanner()
  // does this once, so a later change of window width does not alter the size passed to the view.
  if (!size.adaptive) return size;
  if (size.width == AdSize::kFullWidth) size.width = Settings::instance().getInt("window.width");
  size.height = std::clamp(size.width / 16, 32, 90);
  return size;
}
}  // namespace

AdService::AdService(Engine& e) : engine_(e), core_(std::make_shared<detail::AdCore>()) {}

AdService::~AdService() = default;

void AdService::initialize(std::function<void(const AdInitStatus&)> done) {
  std::lock_guard lock(core_->mutex);
  core_->initialize(std::move(done));
}

bool AdService::isInitialized() const {
  std::lock_guard lock(core_->mutex);
  return core_->initialized;
}

std::shared_ptr<InterstitialAd> AdService::createInterstitial(std::string unitId) {
  return std::make_shared<InterstitialAd>(core_, std::move(unitId));
}

std::shared_ptr<RewardedAd> AdService::createRewarded(std::string unitId) {
  return std::make_shared<RewardedAd>(core_, std::move(unitId));
}

// Nothing is returned: the caller gets the ad only through `done`.
void AdService::loadRewardedInterstitial(std::string unitId, const AdRequest& request,
                                         RewardedInterstitialAd::LoadDone done) {
  auto ad = std::make_shared<RewardedInterstitialAd>(core_, std::move(unitId), std::move(done));
  ad->load(request);
}

void AdService::loadAppOpen(std::string unitId, ScreenOrientation orientation,
                            const AdRequest& request, AppOpenAd::LoadDone done) {
  auto ad = std::make_shared<AppOpenAd>(core_, std::move(unitId), orientation, std::move(done));
  ad->load(request);
}

std::shared_ptr<BannerView> AdService::createBanner(std::string unitId, AdSize size,
                                                    AdPosition position) {
  auto view = std::make_shared<BannerView>(core_, std::move(unitId), resolved(size), position);
  std::lock_guard lock(core_->mutex);
  // The list holds weak pointers, so the caller must keep the returned view alive; banners()
  // passes over views that are gone.
  core_->banners.push_back(view);
  return view;
}

std::shared_ptr<NativeAdLoader> AdService::createNativeLoader(std::string unitId) {
  return std::make_shared<NativeAdLoader>(core_, std::move(unitId));
}

void AdService::setOutcome(const std::string& unitId, const AdOutcome& outcome) {
  std::lock_guard lock(core_->mutex);
  // A unit's first call creates an empty entry here. Since unset fields leave earlier ones alone,
  // a field can be withdrawn only by clearing the whole unit.
  core_->runtime[unitId].overlay(outcome);
}

void AdService::clearOutcome(const std::string& unitId) {
  std::lock_guard lock(core_->mutex);
  core_->runtime.erase(unitId);
}

void AdService::clearOutcomes() {
  std::lock_guard lock(core_->mutex);
  core_->runtime.clear();
}

ResolvedAdOutcome AdService::outcomeFor(std::string_view unitId) const {
  std::lock_guard lock(core_->mutex);
  return core_->outcomeFor(unitId);
}

std::optional<AdDisplay> AdService::display() const {
  std::lock_guard lock(core_->mutex);
  if (!core_->screen) return std::nullopt;
  const detail::AdCore::Screen& s = *core_->screen;
  // Takes the outcome kept with the ad rather than outcomeFor(), which would include changes meant
  // for the unit's next load.
  const ResolvedAdOutcome o = core_->outcomeOf(*s.ad);
  AdDisplay d;
  d.format = s.ad->format();
  d.unitId = s.ad->unitId();
  d.elapsedSeconds = s.elapsed;
  d.lengthSeconds = o.showSeconds;
  // Stops at zero for an ad that stays up past its end: with a length of 5, 2 seconds elapsed
  // leave 3 and 6 leave 0.
  d.secondsLeft = std::max(0.0, o.showSeconds - s.elapsed);
  d.ended = s.ended;
  d.canClose = core_->screenCanClose();
  d.rewarding = d.format == AdFormat::Rewarded || d.format == AdFormat::RewardedInterstitial;
  d.rewardEarned = s.rewarded;
  d.nonPersonalised = detail::AdCore::nonPersonalised(*s.ad);
  d.viewer = o.viewer;
  return d;
}

bool AdService::closeDisplayedAd() {
  std::lock_guard lock(core_->mutex);
  return core_->closeScreen(false);
}

std::vector<BannerDisplay> AdService::banners() const {
  std::lock_guard lock(core_->mutex);
  std::vector<BannerDisplay> out;
  for (const auto& weak : core_->banners) {
    auto view = weak.lock();
    if (!view || view->isDestroyed()) continue;
    BannerDisplay b;
    b.unitId = view->unitId();
    b.position = view->position();
    b.size = view->size();
    b.loaded = detail::AdCore::stateOf(*view) == AdState::Loaded;
    // A wanted banner that is still loading or has failed counts as not visible, the same rule as
    // BannerView::isVisible().
    b.visible = b.loaded && detail::AdCore::bannerWanted(*view);
    out.push_back(std::move(b));
  }
  return out;
}

std::vector<AdRequestRecord> AdService::requests() const {
  std::lock_guard lock(core_->mutex);
  return core_->requests;
}

void AdService::beforeUpdate() {
  std::vector<detail::AdCore::Raise> raises;
  {
    std::lock_guard lock(core_->mutex);
    // Callbacks are only collected under the mutex. If it were held while waiting below, a handler
    // calling back into the service would block on it and neither thread could go on.
    raises = core_->advance(engine_.time().unscaledDelta());
  }
  if (raises.empty()) return;
  for (auto& r : raises) worker_.post(std::move(r));
  // The main thread stands still here until the handlers return, so a handler must not wait for
  // work on the main thread.
  worker_.waitIdle();
}

}  // namespace eng
