// Banners (bottom and rectangle), the native ad and the app-open ad.
#include <algorithm>

#include "platform/ads/ad_service.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "services/ads_manager_wrapper.h"
#include "services/native_ad_object.h"

namespace {
// Waits after successive failures run 1, 2, 4, 8, 16, 32 and then 60 seconds: doubling 32 gives
// 64, which the cap cuts.
constexpr float kNativeRetryFirst = 1;
constexpr float kNativeRetryLongest = 60;
}  // namespace

// ---- banners ------------------------------------------------------------------------------------

AdsManagerWrapper::BannerSlot AdsManagerWrapper::bottomBanner() {
  // The slot holds references into the manager, so a write to its counter, view or flag changes
  // the manager's own field, even through a slot passed by value.
  return {BannerAdUnitId,
          BannerAdCount,
          bannerView,
          smartBannerisShowing,
          eng::AdPosition::Bottom,
          eng::AdSize::landscapeAnchoredAdaptive(eng::AdSize::kFullWidth)};
}

AdsManagerWrapper::BannerSlot AdsManagerWrapper::rectBanner() {
  return {BannerAdUnitIdRect,  RectBannerCount,           RectbannerView,
          rectBannerisShowing, eng::AdPosition::TopRight, eng::AdSize::mediumRectangle()};
}

void AdsManagerWrapper::ShowSmartBanner() {
  if (!initSucceded_) return;
  showBanner(bottomBanner());
}

void AdsManagerWrapper::ShowRectBanner() {
  if (!initSucceded_) return;
  HideNativeAd();
  showBanner(rectBanner());
}

void AdsManagerWrapper::showBanner(BannerSlot s) {
  // The rotation starts over at the first identifier. The wanted flag goes up before the load
  // because the failure handler reads it to decide whether to try the next one.
  s.count = 0;
  s.wanted = true;
  if (s.view) s.view->show();
  // A fresh banner is asked for on every show.
  loadBanner(s);
}

void AdsManagerWrapper::loadBanner(BannerSlot s) {
  if (s.view) {
    // The handler comes off before the view is destroyed, so the teardown cannot count as a failed
    // load and move the counter.
    s.view->failedToLoad.clear();
    s.view->destroy();
    s.view.reset();
  }
  const std::string* id = unitAt(s.ids, s.count, "banner");
  if (!id) return;
  s.view = ads().createBanner(*id, s.size, s.position);
  // Weak, because the view keeps this handler: a strong pointer would make the view own itself.
  std::weak_ptr<eng::BannerView> weak = s.view;
  // The address of the referenced field tells which slot this is. The handler keeps just that
  // answer and rebuilds the slot from the manager when it runs.
  const bool bottom = &s.view == &bannerView;
  s.view->failedToLoad.set(onMain<eng::AdError>([bottom, weak](AdsManagerWrapper& m, eng::AdError) {
    BannerSlot slot = bottom ? m.bottomBanner() : m.rectBanner();
    // After a later load the slot holds another view, so a late failure of the old one leaves the
    // new rotation alone. With three identifiers, failures take the counter from 0 to 1 to 2 and
    // back to 0, where loading stops.
    if (slot.view != weak.lock()) return;
    // The counter moves on either way; only a banner still wanted loads the next identifier.
    if (nextUnit(slot.ids, slot.count) && slot.wanted) m.loadBanner(slot);
  }));
  s.view->load(request());
}

void AdsManagerWrapper::HideSmartBanner() {
  if (!initSucceded_) return;
  // Lowering the flag also ends a rotation under way: a failure that arrives later loads nothing
  // more.
  smartBannerisShowing = false;
  if (bannerView) bannerView->hide();
  DebugLog("Hiding Banner");
}

// Acts on the rectangle only; the bottom banner has HideSmartBanner.
void AdsManagerWrapper::HideBanner() {
  if (!initSucceded_) return;
  rectBannerisShowing = false;
  if (RectbannerView) RectbannerView->hide();
}

void AdsManagerWrapper::UnHideBanner() {
  if (!initSucceded_ || !bannerView) return;
  bannerView->destroy();
  bannerView.reset();
  DebugLog("Show Banner");
}

// ---- native ad ----------------------------------------------------------------------------------

void AdsManagerWrapper::RequestNativeAd() {
  if (!initSucceded_) return;
  // A request made during the pause replaces the waiting one, so two retry chains do not run side
  // by side. nativeAd and nativeAdLoaded keep their values until the new loader reports.
  if (nativeRetry_) stopSequence(nativeRetry_);
  nativeRetry_ = {};
  if (nativeLoader_) nativeLoader_->destroy();
  nativeLoader_ = ads().createNativeLoader(NativeRectAdUnitId);
  std::weak_ptr<eng::NativeAdLoader> weak = nativeLoader_;
  nativeLoader_->loaded.set(onMain<std::shared_ptr<eng::NativeAd>>(
      [weak](AdsManagerWrapper& m, std::shared_ptr<eng::NativeAd> loaded) {
        if (m.nativeLoader_ != weak.lock()) return;
        m.nativeAdLoaded = true;
        m.nativeAd = std::move(loaded);
        m.nativeRetrySeconds_ = kNativeRetryFirst;
      }));
  nativeLoader_->failedToLoad.set(onMain<eng::AdError>([weak](AdsManagerWrapper& m, eng::AdError) {
    if (m.nativeLoader_ != weak.lock()) return;
    m.nativeAdLoaded = false;
    // Asked again after a pause that doubles, so a run without network does not ask without end.
    const float wait = m.nativeRetrySeconds_;
    m.nativeRetrySeconds_ = std::min(wait * 2, kNativeRetryLongest);
    m.nativeRetry_ = m.startSequence(m.requestNativeAdAfter(wait));
  }));
  nativeLoader_->load(eng::AdRequest{});
}

eng::TimedSequence<> AdsManagerWrapper::requestNativeAdAfter(float seconds) {
  // Real time: the ad network does not stop while the game is paused.
  co_await eng::wait::realSeconds(seconds);
  // Cleared first: RequestNativeAd stops the sequence in this handle, which would be the one now
  // running.
  nativeRetry_ = {};
  RequestNativeAd();
}

void AdsManagerWrapper::ShowNativeAd() {
  if (!initSucceded_) return;
  eng::SceneObject* original = nativeAdTemplate.get();
  if (!original) {
    DebugLog("no native ad template");
    return;
  }
  eng::SceneObject* copy = engine().instantiate(*original);
  if (NativeAdObject* display = copy->getComponentInChildren<NativeAdObject>(true))
    display->DisplayNativeAd(nativeAd);
  RequestNativeAd();
}

void AdsManagerWrapper::HideNativeAd() {
  if (NativeAdObject* display = NativeAdObject::instance.get())
    engine().destroy(&display->object());
}

// ---- app-open ad --------------------------------------------------------------------------------

void AdsManagerWrapper::loadAppOpen() {
  // While an ad is on screen the load is skipped, since the destroy below would take that ad away
  // before its dismissal.
  if (!initSucceded_ || OpenAdUnitIDs.empty() || appOpenOnScreen_) return;
  if (ad) ad->destroy();
  ad.reset();
  const std::string* id = unitAt(OpenAdUnitIDs, OpenAdCount, "app-open");
  if (!id) return;
  // A running load has no ad object to compare, so a number marks it: if load 2 starts while load
  // 1 runs, the result of 1 finds 2 in appOpenLoads_ and is destroyed.
  const int generation = ++appOpenLoads_;
  auto done = onMain<std::shared_ptr<eng::AppOpenAd>, std::string>(
      [generation](AdsManagerWrapper& m, std::shared_ptr<eng::AppOpenAd> loaded,
                   const std::string& error) {
        if (generation != m.appOpenLoads_) {
          if (loaded) loaded->destroy();
          return;
        }
        if (!loaded) {
          if (nextUnit(m.OpenAdUnitIDs, m.OpenAdCount)) m.loadAppOpen();
          eng::Log::info("Failed to load the ad " + error);
          return;
        }
        m.ad = loaded;
        std::weak_ptr<eng::AppOpenAd> weak = loaded;
        loaded->dismissed.set(m.onMain<>([weak](AdsManagerWrapper& mm) {
          if (mm.ad != weak.lock() || !mm.appOpenOnScreen_) return;
          // The flag goes down before the load, since loadAppOpen returns at once while it is set.
          mm.appOpenOnScreen_ = false;
          mm.loadAppOpen();  // used up once shown: the next one loads
        }));
        loaded->failedToPresent.set(
            m.onMain<eng::AdError>([weak](AdsManagerWrapper& mm, eng::AdError) {
              if (mm.ad == weak.lock()) mm.appOpenOnScreen_ = false;
            }));
      });
  ads().loadAppOpen(*id, eng::ScreenOrientation::Landscape, request(),
                    [done](std::shared_ptr<eng::AppOpenAd> loaded, const eng::AdError* error) {
                      done(std::move(loaded), error ? error->message : std::string());
                    });
}

bool AdsManagerWrapper::IsOpenAdAvailable() const {
  return ad && ad->isLoaded();
}

void AdsManagerWrapper::ShowOpenAdIfAvailable() {
  if (!initSucceded_) return;
  DebugLog("ShowOpenAd");
  if (!IsOpenAdAvailable()) return;
  DebugLog("AdShowed");
  // Raised before the show, because the dismissal handler ignores events while it is down.
  appOpenOnScreen_ = true;
  ad->show();
}
