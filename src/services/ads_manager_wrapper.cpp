// The manager's life, its start-up and consent, and the choices across formats. The formats
// themselves: ads_manager_wrapper_interstitials.cpp, _rewarded.cpp, _banners.cpp.
#include "services/ads_manager_wrapper.h"

#include "platform/ads/ad_service.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/device.h"
#include "services/orvalle_data_manager.h"

// Binds fields, rules, state and operations to string names. The rules reuse the name of the field
// they check, so a renamed unit list needs both entries changed. The loaded states are computed by
// methods on each read instead of being stored. The operations ShowBestInterstitial and
// ShowBestTierRewarded go to the ByName methods, not to the methods of the same name that take
// callbacks.
void AdsManagerWrapper::describe(eng::TypeBuilder& t) {
  using W = AdsManagerWrapper;
  t.field("debugAds", &W::debugAds)
      .field("interstitialHAdUnitId", &W::interstitialHAdUnitId)
      .field("interstitialMAdUnitId", &W::interstitialMAdUnitId)
      .field("interstitialLAdUnitId", &W::interstitialLAdUnitId)
      .field("interstitialAdUnitIdCp", &W::interstitialAdUnitIdCp)
      .field("HRewardedadUnitId", &W::HRewardedadUnitId)
      .field("MRewardedadUnitId", &W::MRewardedadUnitId)
      .field("LRewardedadUnitId", &W::LRewardedadUnitId)
      .field("HRewardedadInterstitialUnitId", &W::HRewardedadInterstitialUnitId)
      .field("MRewardedadInterstitialUnitId", &W::MRewardedadInterstitialUnitId)
      .field("LRewardedadInterstitialUnitId", &W::LRewardedadInterstitialUnitId)
      .field("BannerAdUnitId", &W::BannerAdUnitId)
      .field("BannerAdUnitIdRect", &W::BannerAdUnitIdRect)
      .field("NativeRectAdUnitId", &W::NativeRectAdUnitId)
      .field("OpenAdUnitIDs", &W::OpenAdUnitIDs)
      .field("VideoNetworkGameID", &W::VideoNetworkGameID)
      .field("nativeAdTemplate", &W::nativeAdTemplate)
      .rule("interstitialHAdUnitId", &W::unitsFault<&W::interstitialHAdUnitId>)
      .rule("interstitialMAdUnitId", &W::unitsFault<&W::interstitialMAdUnitId>)
      .rule("interstitialLAdUnitId", &W::unitsFault<&W::interstitialLAdUnitId>)
      .rule("HRewardedadUnitId", &W::unitsFault<&W::HRewardedadUnitId>)
      .rule("MRewardedadUnitId", &W::unitsFault<&W::MRewardedadUnitId>)
      .rule("LRewardedadUnitId", &W::unitsFault<&W::LRewardedadUnitId>)
      .rule("HRewardedadInterstitialUnitId", &W::unitsFault<&W::HRewardedadInterstitialUnitId>)
      .rule("MRewardedadInterstitialUnitId", &W::unitsFault<&W::MRewardedadInterstitialUnitId>)
      .rule("LRewardedadInterstitialUnitId", &W::unitsFault<&W::LRewardedadInterstitialUnitId>)
      .rule("BannerAdUnitId", &W::unitsFault<&W::BannerAdUnitId>)
      .rule("BannerAdUnitIdRect", &W::unitsFault<&W::BannerAdUnitIdRect>)
      .rule("OpenAdUnitIDs", &W::unitsFault<&W::OpenAdUnitIDs>)
      .state("InitSucceded", &W::InitSucceded)
      .state("Consent", &W::Consent)
      .state("smartBannerisShowing", &W::smartBannerisShowing)
      .state("rectBannerisShowing", &W::rectBannerisShowing)
      .state("nativeAdLoaded", &W::nativeAdLoaded)
      .state("IsOpenAdAvailable", &W::IsOpenAdAvailable)
      .state("interstitialLoaded", &W::interstitialLoaded)
      .state("rewardedLoaded", &W::rewardedLoaded)
      .state("rewardedInterstitialLoaded", &W::rewardedInterstitialLoaded)
      .state("InterstitialHCount", &W::InterstitialHCount)
      .state("InterstitialMCount", &W::InterstitialMCount)
      .state("InterstitialLCount", &W::InterstitialLCount)
      .state("HRewardCount", &W::HRewardCount)
      .state("MRewardCount", &W::MRewardCount)
      .state("LRewardCount", &W::LRewardCount)
      .state("HRewardInterstitialCount", &W::HRewardInterstitialCount)
      .state("MRewardInterstitialCount", &W::MRewardInterstitialCount)
      .state("LRewardInterstitialCount", &W::LRewardInterstitialCount)
      .state("BannerAdCount", &W::BannerAdCount)
      .state("RectBannerCount", &W::RectBannerCount)
      .state("OpenAdCount", &W::OpenAdCount)
      .op("initialize", &W::initialize)
      .op("ShowSmartBanner", &W::ShowSmartBanner)
      .op("HideSmartBanner", &W::HideSmartBanner)
      .op("ShowRectBanner", &W::ShowRectBanner)
      .op("HideBanner", &W::HideBanner)
      .op("UnHideBanner", &W::UnHideBanner)
      .op("IsBestInterstitialAvailable", &W::IsBestInterstitialAvailable)
      .op("ShowBestInterstitial", &W::showBestInterstitialByName)
      .op("LoadInterstitialH", &W::LoadInterstitialH)
      .op("LoadInterstitialM", &W::LoadInterstitialM)
      .op("LoadInterstitialL", &W::LoadInterstitialL)
      .op("ShowCpinterstitial", &W::ShowCpinterstitial)
      .op("IsBestRewardedAvailable", &W::IsBestRewardedAvailable)
      .op("LoadRewardedH", &W::LoadRewardedH)
      .op("LoadRewardedM", &W::LoadRewardedM)
      .op("LoadRewardedL", &W::LoadRewardedL)
      .op("IsBestRewardedInterstitialAvailable", &W::IsBestRewardedInterstitialAvailable)
      .op("LoadHRewardedInterstitial", &W::LoadHRewardedInterstitial)
      .op("LoadMRewardedInterstitial", &W::LoadMRewardedInterstitial)
      .op("LoadLRewardedInterstitial", &W::LoadLRewardedInterstitial)
      .op("ShowBestTierRewarded", &W::showBestTierRewardedByName)
      .op("ShowNativeAd", &W::ShowNativeAd)
      .op("RequestNativeAd", &W::RequestNativeAd)
      .op("HideNativeAd", &W::HideNativeAd)
      .op("ShowOpenAdIfAvailable", &W::ShowOpenAdIfAvailable)
      .op("DebugLog", &W::DebugLog);
}

// The base call comes first because isInstance is asked right after it. A manager that is not the
// instance stops there, leaving the screen setting alone and its poster_ unset; initialize makes
// the same test before it uses poster_.
void AdsManagerWrapper::onCreate() {
  PersistentSingleton::onCreate();
  if (!isInstance()) return;
  poster_ = engine().system<eng::MainThreadDispatcher>().poster();
  engine().system<eng::Device>().setScreenKeptOn(true);
}

namespace {
// A tier that has no ad object yet counts as not loaded, so callers need no null check of their
// own.
template <class Ad>
bool loaded(const std::shared_ptr<Ad>& ad) {
  return ad && ad->isLoaded();
}
}  // namespace

// A plain query that starts no load, unlike IsBestInterstitialAvailable. It answers false until
// OnInitSuccess has run, whatever the ad objects say, and after that one loaded tier is enough.
bool AdsManagerWrapper::interstitialLoaded() const {
  return initSucceded_ && (loaded(interstitialH) || loaded(interstitialM) || loaded(interstitialL));
}

bool AdsManagerWrapper::rewardedLoaded() const {
  return initSucceded_ && (loaded(rewardedAdH) || loaded(rewardedAdM) || loaded(rewardedAdL));
}

// Covers the rewarded interstitials only; rewarded videos are answered for by rewardedLoaded, so a
// caller interested in either format has to ask both.
bool AdsManagerWrapper::rewardedInterstitialLoaded() const {
  return initSucceded_ &&
         (loaded(rewardedInterAdH) || loaded(rewardedInterAdM) || loaded(rewardedInterAdL));
}

eng::AdService& AdsManagerWrapper::ads() const {
  return engine().system<eng::AdService>();
}

// Returns a pointer into `ids`, so it holds only while that list is unchanged. A position outside
// the list yields null for this call and resets `count`, so the next call starts over: with three
// ids and count 3 the first call gives null, the second ids[0]. An empty list gives null each
// time.
const std::string* AdsManagerWrapper::unitAt(const std::vector<std::string>& ids, int& count,
                                             const std::string& what) {
  if (count >= 0 && count < static_cast<int>(ids.size())) return &ids[count];
  // Logged before the reset, so the message carries the position that failed.
  DebugLog("no " + what + " unit at " + std::to_string(count));
  count = 0;
  return nullptr;
}

// Steps to the next unit and returns false when the list is used up, leaving `count` back at the
// first. With three ids, count goes 0 to 1 and 1 to 2 with true, then 2 to 0 with false. The cast
// to int matters for an empty list: the limit becomes -1 and the answer false, where an unsigned
// size would wrap to a huge limit.
bool AdsManagerWrapper::nextUnit(const std::vector<std::string>& ids, int& count) {
  if (count < static_cast<int>(ids.size()) - 1) {
    ++count;
    return true;
  }
  count = 0;
  return false;
}

// "npa" asks for non-personalized ads, so it is the inverse of Consent: agreement sends "0",
// refusal "1". Consent is read as each request is built, so a changed answer affects only requests
// made afterwards.
eng::AdRequest AdsManagerWrapper::request() const {
  return eng::AdRequest().addExtra("npa", Consent ? "0" : "1");
}

void AdsManagerWrapper::DebugLog(const std::string& s) {
  if (debugAds) eng::Log::info(s);
}

// Starts the ad service and passes the player's answer to the mediation partners. Completion
// arrives later through OnInitSuccess, so returning from here does not mean ads are ready;
// InitSucceded tells that.
void AdsManagerWrapper::initialize(bool agree) {
  if (!isInstance()) return;
  // The service reports back on its worker; whatever its status, the manager counts as started.
  ads().initialize(
      [poster = poster_, self = eng::Ref<AdsManagerWrapper>(this)](const eng::AdInitStatus&) {
        // The worker only posts. The poster is captured by value, so the callback does not reach
        // through the manager for it, and the Ref is resolved on the main thread, where a manager
        // destroyed meanwhile is simply skipped.
        poster.post([self] {
          if (AdsManagerWrapper* m = self.get()) m->OnInitSuccess();
        });
      });
  // Called on the main thread, this method finishes before the posted OnInitSuccess can run, so
  // the requests made from there already see this value.
  Consent = agree;
  // Partners B to E receive the answer as a value in the form each one takes: a flag, a 1 or 0, or
  // a status. They do not read Consent later, so a changed answer reaches them only through
  // another initialize.
  eng::MediationPartners& p = ads().partners();
  p.partnerA.setDataProcessingOptions({"LDU"}, 0, 0);
  p.partnerA.initialize();
  p.partnerB.initialize(VideoNetworkGameID);
  p.partnerB.setMetaData("gdpr.consent", Consent);
  p.partnerB.setMetaData("privacy.consent", Consent);
  p.partnerC.setHasUserConsent(Consent);
  p.partnerD.setCcpaValue(Consent ? 1 : 0);
  p.partnerD.setGdprValue(Consent ? 1 : 0);
  p.partnerE.setConsentStatus(Consent ? eng::PartnerConsentStatus::Accepted
                                      : eng::PartnerConsentStatus::Denied);
}

void AdsManagerWrapper::OnInitSuccess() {
  if (initSucceded_) return;  // a second initialize reports again; the start-up loads run once
  // Set before the loads, so a check of the flag made during them already passes. Only the
  // app-open and native ads start here; the other formats have load calls of their own.
  initSucceded_ = true;
  loadAppOpen();
  RequestNativeAd();
}

// Tier outranks format: both formats are tried at H before either is tried at M. The
// rewardedAdType setting only decides which goes first within a tier, zero meaning the video. With
// the setting at 0, a loaded M video and a loaded H rewarded interstitial, the interstitial is
// shown.
void AdsManagerWrapper::ShowBestTierRewarded(RewardCallback Inter_Reward, Callback Vid_Reward,
                                             Callback _RewardClose) {
  const bool interFirst = OrvalleDataManager::current().rewardedAdType != 0;
  for (Tier t : {Tier::H, Tier::M, Tier::L}) {
    for (int step = 0; step < 2; ++step) {
      // True in the first step when interstitials lead and in the second when they do not, so each
      // tier tries both formats once, in the preferred order.
      const bool inter = (step == 0) == interFirst;
      if (inter && rewardedInterAvailable(t)) {
        // The return straight after keeps the loop from reaching the callbacks again once they are
        // moved from. Only the reward callback of the chosen format is passed on; the other is
        // dropped.
        showRewardedInter(t, std::move(Inter_Reward), std::move(_RewardClose));
        return;
      }
      if (!inter && rewardedAvailable(t)) {
        showRewarded(t, std::move(Vid_Reward), std::move(_RewardClose));
        return;
      }
    }
  }
}

// Gathers what belongs to one interstitial tier, so code for the format can work on a slot instead
// of repeating itself per tier. The tier's integer value indexes the on-screen array, so
// reordering Tier or adding to it affects that array as well as this switch.
AdsManagerWrapper::InterstitialSlot AdsManagerWrapper::interstitial(Tier t) {
  const int i = static_cast<int>(t);
  switch (t) {
    case Tier::H:
      return {interstitialHAdUnitId, InterstitialHCount, interstitialH, onCompleteInterstitialH,
              interstitialOnScreen_[i]};
    case Tier::M:
      return {interstitialMAdUnitId, InterstitialMCount, interstitialM, onCompleteInterstitialM,
              interstitialOnScreen_[i]};
    case Tier::L:
      // L leaves the switch for the return below, which gives the function a result on the path
      // after the switch too.
      break;
  }
  return {interstitialLAdUnitId, InterstitialLCount, interstitialL, onCompleteInterstitialL,
          interstitialOnScreen_[i]};
}

// Same scheme for rewarded videos, but without a completion callback in the slot: the video
// callbacks are one pair for all tiers, not one per tier.
AdsManagerWrapper::RewardedSlot AdsManagerWrapper::rewarded(Tier t) {
  const int i = static_cast<int>(t);
  switch (t) {
    case Tier::H:
      return {HRewardedadUnitId, HRewardCount, rewardedAdH, rewardedOnScreen_[i]};
    case Tier::M:
      return {MRewardedadUnitId, MRewardCount, rewardedAdM, rewardedOnScreen_[i]};
    case Tier::L:
      break;
  }
  return {LRewardedadUnitId, LRewardCount, rewardedAdL, rewardedOnScreen_[i]};
}

// Rewarded interstitials carry one entry more than the videos, taken from rewardedInterLoads_ at
// the same tier index, so both arrays must follow the order of Tier.
AdsManagerWrapper::RewardedInterSlot AdsManagerWrapper::rewardedInter(Tier t) {
  const int i = static_cast<int>(t);
  switch (t) {
    case Tier::H:
      return {HRewardedadInterstitialUnitId, HRewardInterstitialCount, rewardedInterAdH,
              rewardedInterOnScreen_[i], rewardedInterLoads_[i]};
    case Tier::M:
      return {MRewardedadInterstitialUnitId, MRewardInterstitialCount, rewardedInterAdM,
              rewardedInterOnScreen_[i], rewardedInterLoads_[i]};
    case Tier::L:
      break;
  }
  return {LRewardedadInterstitialUnitId, LRewardInterstitialCount, rewardedInterAdL,
          rewardedInterOnScreen_[i], rewardedInterLoads_[i]};
}
