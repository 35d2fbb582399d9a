// Interstitials: the three tiers and the separate slot.
#include "platform/ads/ad_service.h"
#include "services/ads_manager_wrapper.h"

namespace {
using Tier = AdsManagerWrapper::Tier;

// Runs and clears a list of callbacks; callbacks added meanwhile wait for the next close.
void runAll(std::vector<AdCalls::Callback>& list) {
  std::vector<AdCalls::Callback> due;
  due.swap(list);
  for (auto& f : due)
    if (f) f();
}
}  // namespace

void AdsManagerWrapper::LoadInterstitialH() {
  loadInterstitial(Tier::H);
}
void AdsManagerWrapper::LoadInterstitialM() {
  loadInterstitial(Tier::M);
}
void AdsManagerWrapper::LoadInterstitialL() {
  loadInterstitial(Tier::L);
}
void AdsManagerWrapper::ShowHInterstitial(Callback PerformFunction) {
  showInterstitial(Tier::H, std::move(PerformFunction));
}
void AdsManagerWrapper::ShowInterstitialM(Callback PerformFunction) {
  showInterstitial(Tier::M, std::move(PerformFunction));
}
void AdsManagerWrapper::ShowInterstitialL(Callback PerformFunction) {
  showInterstitial(Tier::L, std::move(PerformFunction));
}

void AdsManagerWrapper::loadInterstitial(Tier t) {
  if (!initSucceded_) return;
  InterstitialSlot s = interstitial(t);
  // Replacing the ad on screen would take it off the screen without its close: its close loads
  // the tier again instead.
  if (s.onScreen) return;
  if (s.ad) {
    s.ad->failedToLoad.clear();
    s.ad->destroy();
    s.ad.reset();
  }
  const std::string* id = unitAt(s.ids, s.count, "interstitial");
  if (!id) return;
  s.ad = ads().createInterstitial(*id);
  DebugLog("AdMediation = Loading Interstitial = " + *id);
  std::weak_ptr<eng::InterstitialAd> weak = s.ad;
  s.ad->closed.set(onMain<>([t, weak](AdsManagerWrapper& m) {
    InterstitialSlot slot = m.interstitial(t);
    if (!slot.onScreen || slot.ad != weak.lock()) return;
    slot.onScreen = false;
    slot.ad->destroy();
    slot.ad.reset();
    slot.count = 0;
    runAll(slot.onComplete);
    if (!slot.ad) m.loadInterstitial(t);  // unless a callback's availability check loaded it
  }));
  s.ad->failedToShow.set(onMain<eng::AdError>([t, weak](AdsManagerWrapper& m, eng::AdError) {
    // Nothing was shown, so nothing closes: the callbacks of this show are dropped unrun.
    InterstitialSlot slot = m.interstitial(t);
    if (!slot.onScreen || slot.ad != weak.lock()) return;
    slot.onScreen = false;
    slot.onComplete.clear();
  }));
  s.ad->failedToLoad.set(onMain<eng::AdError>([t, weak](AdsManagerWrapper& m, eng::AdError) {
    InterstitialSlot slot = m.interstitial(t);
    if (slot.ad != weak.lock()) return;  // a later load replaced it
    m.DebugLog("AdMediation = Loading Interstitial Failed");
    if (nextUnit(slot.ids, slot.count)) m.loadInterstitial(t);
  }));
  s.ad->load(request());
}

bool AdsManagerWrapper::interstitialAvailable(Tier t) {
  if (!initSucceded_) return false;
  InterstitialSlot s = interstitial(t);
  if (s.ad && s.ad->isLoaded()) return true;
  // A load under way is left to finish: restarting it at every check would never let one
  // finish for a caller that asks every frame (the fuel gauge does).
  if (!(s.ad && s.ad->state() == eng::AdState::Loading)) loadInterstitial(t);
  return false;
}

void AdsManagerWrapper::showInterstitial(Tier t, Callback fn) {
  interstitial(t).count = 0;
  if (!initSucceded_) return;
  DebugLog("AdMediation = Showing Interstitial");
  if (!interstitialAvailable(t)) return;
  InterstitialSlot s = interstitial(t);
  if (fn) s.onComplete.push_back(std::move(fn));
  s.onScreen = true;
  s.ad->show();
}

bool AdsManagerWrapper::IsBestInterstitialAvailable() {
  return interstitialAvailable(Tier::H) || interstitialAvailable(Tier::M) ||
         interstitialAvailable(Tier::L);
}

void AdsManagerWrapper::ShowBestInterstitial(Callback _PerformFunction) {
  if (interstitialAvailable(Tier::H)) {
    ShowHInterstitial(std::move(_PerformFunction));
  } else if (interstitialAvailable(Tier::M)) {
    ShowInterstitialM(std::move(_PerformFunction));
  } else if (interstitialAvailable(Tier::L)) {
    ShowInterstitialL(std::move(_PerformFunction));
  }
}

void AdsManagerWrapper::loadCpInterstitial() {
  if (!initSucceded_ || cpOnScreen_ || interstitialAdUnitIdCp.empty()) return;
  if (CPinterstitial) CPinterstitial->destroy();
  CPinterstitial = ads().createInterstitial(interstitialAdUnitIdCp);
  std::weak_ptr<eng::InterstitialAd> weak = CPinterstitial;
  CPinterstitial->closed.set(onMain<>([weak](AdsManagerWrapper& m) {
    if (m.CPinterstitial != weak.lock()) return;
    m.cpOnScreen_ = false;
    m.CPinterstitial->destroy();
    m.CPinterstitial.reset();
    m.loadCpInterstitial();
  }));
  CPinterstitial->failedToShow.set(onMain<eng::AdError>([weak](AdsManagerWrapper& m, eng::AdError) {
    if (m.CPinterstitial == weak.lock()) m.cpOnScreen_ = false;
  }));
  CPinterstitial->load(request());
}

void AdsManagerWrapper::ShowCpinterstitial() {
  if (!initSucceded_) return;
  if (!CPinterstitial || !CPinterstitial->isLoaded()) {
    if (!(CPinterstitial && CPinterstitial->state() == eng::AdState::Loading)) loadCpInterstitial();
    return;
  }
  cpOnScreen_ = true;
  CPinterstitial->show();
}
