#pragma once
// The one entry point through which the game shows ads (its calls: ad_calls.h), on top of the ad
// service (platform/ads): three tiers of ad units per full-screen format (H, M, L, best first),
// rotation through a tier's identifiers when a load fails, a reload after every show, two banner
// slots (bottom and top-right rectangle), a native ad, an app-open ad, the separate interstitial
// slot, the personalised-ads flag on every request and the consent handed to the mediation
// partners.
//
// A persistent service (util/persistent_singleton.h: the first instance is `instance` and
// survives scene loads, a later copy removes itself). Nothing loads or shows until
// the ad service has reported its start (InitSucceded); until then availability answers false.
//
// Threads: the ad service raises its events on a worker thread; every handler here is handed to
// the main thread first (MainThreadDispatcher), and a handler whose manager has gone does nothing.
// Events of an ad object the manager no longer holds (replaced by a later load) are dropped.
//
// Per format and tier: idle -> loading (the identifier at the tier's counter) -> loaded -> on
// screen -> closed -> loading again, counter back to 0. A failed load moves to the next
// identifier until the last has failed; then the counter goes back to 0 and the tier waits for
// the next load request. A load asked for while the tier's ad is on screen waits for the close,
// which loads again: the ad on screen keeps its callbacks.
//
// Scene fields: debugAds, the identifier lists (interstitialHAdUnitId ... OpenAdUnitIDs; no entry
// may be empty or null),
// interstitialAdUnitIdCp, NativeRectAdUnitId, VideoNetworkGameID, nativeAdTemplate.
// Read-only state: InitSucceded, Consent, the banner and native flags, IsOpenAdAvailable, the
// rotation counters, and interstitialLoaded, rewardedLoaded, rewardedInterstitialLoaded.
// Operations by name: every argument-less call below, initialize(bool), DebugLog(string);
// ShowBestInterstitial and ShowBestTierRewarded bound by name show with no callbacks.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/app_open_ad.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/native_ad.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/ads/rewarded_interstitial_ad.h"
#include "platform/async/main_thread_dispatcher.h"
#include "platform/core/component.h"
#include "services/ad_calls.h"
#include "util/persistent_singleton.h"

namespace eng {
class AdService;
}

class AdsManagerWrapper : public PersistentSingleton<AdsManagerWrapper>, public AdCalls {
 public:
  static void describe(eng::TypeBuilder& t);

  // ---- configured ----
  bool debugAds = false;
  std::vector<std::string> interstitialHAdUnitId, interstitialMAdUnitId, interstitialLAdUnitId;
  std::string interstitialAdUnitIdCp;
  std::vector<std::string> HRewardedadUnitId, MRewardedadUnitId, LRewardedadUnitId;
  std::vector<std::string> HRewardedadInterstitialUnitId, MRewardedadInterstitialUnitId,
      LRewardedadInterstitialUnitId;
  std::vector<std::string> BannerAdUnitId, BannerAdUnitIdRect;
  std::string NativeRectAdUnitId;
  std::vector<std::string> OpenAdUnitIDs;
  std::string VideoNetworkGameID;
  eng::ObjectRef nativeAdTemplate;

  // ---- run-time state (read; the manager keeps it) ----
  bool Consent = false;
  bool smartBannerisShowing = false;
  bool rectBannerisShowing = false;
  bool nativeAdLoaded = false;
  int InterstitialHCount = 0, InterstitialMCount = 0, InterstitialLCount = 0;
  int HRewardCount = 0, MRewardCount = 0, LRewardCount = 0;
  int HRewardInterstitialCount = 0, MRewardInterstitialCount = 0, LRewardInterstitialCount = 0;
  int BannerAdCount = 0, RectBannerCount = 0, OpenAdCount = 0;

  std::shared_ptr<eng::InterstitialAd> interstitialH, interstitialM, interstitialL, CPinterstitial;
  std::shared_ptr<eng::RewardedAd> rewardedAdH, rewardedAdM, rewardedAdL;
  std::shared_ptr<eng::RewardedInterstitialAd> rewardedInterAdH, rewardedInterAdM, rewardedInterAdL;
  std::shared_ptr<eng::BannerView> bannerView, RectbannerView;
  std::shared_ptr<eng::NativeAd> nativeAd;
  std::shared_ptr<eng::AppOpenAd> ad;

  std::vector<Callback> onCompleteInterstitialH, onCompleteInterstitialM, onCompleteInterstitialL;
  Callback RewardHandle, RewardClose;  // the rewarded video on screen; each show replaces both
  Callback RewardInterClose;           // the rewarded interstitial on screen

  // ---- the game's calls (ad_calls.h) ----
  void initialize(bool agree) override;
  bool InitSucceded() const override { return initSucceded_; }

  void ShowSmartBanner() override;
  void HideSmartBanner() override;
  void ShowRectBanner() override;
  void HideBanner() override;
  // Destroys the bottom banner view.
  void UnHideBanner();

  bool IsBestInterstitialAvailable() override;
  void ShowBestInterstitial(Callback _PerformFunction) override;
  void ShowHInterstitial(Callback PerformFunction);
  void ShowInterstitialM(Callback PerformFunction);
  void ShowInterstitialL(Callback PerformFunction);
  void LoadInterstitialH() override;
  void LoadInterstitialM() override;
  void LoadInterstitialL() override;
  void ShowCpinterstitial();

  bool IsBestRewardedAvailable() override;
  void ShowBestRewardedAvailable(Callback _Reward, Callback _RewardClose) override;
  void ShowHRewardedVideo(Callback _Reward, Callback _RewardClose);
  void ShowMRewardedVideo(Callback _Reward, Callback _RewardClose);
  void ShowLRewardedVideo(Callback _Reward, Callback _RewardClose);
  void LoadRewardedH() override;
  void LoadRewardedM() override;
  void LoadRewardedL() override;

  bool IsBestRewardedInterstitialAvailable() override;
  void ShowBestRewardedInterstitialAvailable(RewardCallback _Reward, Callback _RewardClose);
  void ShowHRewardedInterstitial(RewardCallback _Reward, Callback _RewardClose);
  void ShowMRewardedInterstitial(RewardCallback _Reward, Callback _RewardClose);
  void ShowLRewardedInterstitial(RewardCallback _Reward, Callback _RewardClose);
  void LoadHRewardedInterstitial() override;
  void LoadMRewardedInterstitial() override;
  void LoadLRewardedInterstitial() override;

  // The order within each tier follows the remote `rewardedAdType`: non-zero tries the rewarded
  // interstitial first, 0 the rewarded video.
  void ShowBestTierRewarded(RewardCallback Inter_Reward, Callback Vid_Reward,
                            Callback _RewardClose) override;

  void ShowNativeAd();
  bool IsNativeAdLoaded() const { return nativeAdLoaded; }
  void RequestNativeAd();
  void HideNativeAd();
  // Seconds before the next native-ad request after a failed one: 1, doubling up to 60; back to
  // 1 once one fills.
  float nativeRetrySeconds() const { return nativeRetrySeconds_; }

  bool IsOpenAdAvailable() const;
  void ShowOpenAdIfAvailable();

  // What is loaded now, for scripts and tools: unlike the Is...Available calls these start no
  // load. A shown ad is not loaded.
  bool interstitialLoaded() const;
  bool rewardedLoaded() const;
  bool rewardedInterstitialLoaded() const;

  // Writes `s` to the log only when debugAds is set.
  void DebugLog(const std::string& s);

  enum class Tier { H, M, L };

 protected:
  void onCreate() override;

 private:
  // A unit list may not hold an empty identifier (a null in data reads as one): the stand-in and
  // a real service would both take it for a unit that never fills.
  template <std::vector<std::string> AdsManagerWrapper::*List>
  std::string unitsFault() const {
    const std::vector<std::string>& units = this->*List;
    for (size_t i = 0; i < units.size(); ++i)
      if (units[i].empty())
        return "unit " + std::to_string(i) + " has no identifier (an empty string or null)";
    return "";
  }
  struct InterstitialSlot {
    const std::vector<std::string>& ids;
    int& count;
    std::shared_ptr<eng::InterstitialAd>& ad;
    std::vector<Callback>& onComplete;
    bool& onScreen;
  };
  struct RewardedSlot {
    const std::vector<std::string>& ids;
    int& count;
    std::shared_ptr<eng::RewardedAd>& ad;
    bool& onScreen;
  };
  struct RewardedInterSlot {
    const std::vector<std::string>& ids;
    int& count;
    std::shared_ptr<eng::RewardedInterstitialAd>& ad;
    bool& onScreen;
    int& loadGeneration;
  };
  struct BannerSlot {
    const std::vector<std::string>& ids;
    int& count;
    std::shared_ptr<eng::BannerView>& view;
    bool& wanted;
    eng::AdPosition position;
    eng::AdSize size;
  };
  InterstitialSlot interstitial(Tier t);
  RewardedSlot rewarded(Tier t);
  RewardedInterSlot rewardedInter(Tier t);
  BannerSlot bottomBanner();
  BannerSlot rectBanner();

  eng::AdService& ads() const;
  // The identifier at `count`; none, with the counter back to 0, when the list has no such entry.
  const std::string* unitAt(const std::vector<std::string>& ids, int& count,
                            const std::string& what);
  // After a failed load: the counter moves to the next identifier (true), or back to 0 once the
  // last has failed (false).
  static bool nextUnit(const std::vector<std::string>& ids, int& count);
  // The request every load but the native ad's carries: "npa" = "0" with consent, else "1".
  eng::AdRequest request() const;
  // A handler for an ad event: hands `fn(manager, args...)` to the main thread, where it runs
  // only while this manager lives and the ad service has started.
  template <class... A, class F>
  auto onMain(F fn);

  void OnInitSuccess();

  void loadInterstitial(Tier t);
  bool interstitialAvailable(Tier t);
  void showInterstitial(Tier t, Callback fn);
  void loadCpInterstitial();

  void loadRewarded(Tier t);
  bool rewardedAvailable(Tier t);
  void showRewarded(Tier t, Callback reward, Callback close);

  void loadRewardedInter(Tier t);
  bool rewardedInterAvailable(Tier t);
  void showRewardedInter(Tier t, RewardCallback reward, Callback close);
  void rewardedInterFailedToPresent(Tier t);

  void showBanner(BannerSlot s);
  void loadBanner(BannerSlot s);

  void loadAppOpen();
  eng::TimedSequence<> requestNativeAdAfter(float seconds);
  void showBestInterstitialByName() { ShowBestInterstitial(nullptr); }
  void showBestTierRewardedByName() { ShowBestTierRewarded(nullptr, nullptr, nullptr); }

  bool initSucceded_ = false;
  bool interstitialOnScreen_[3] = {false, false, false};
  bool rewardedOnScreen_[3] = {false, false, false};
  bool rewardedInterOnScreen_[3] = {false, false, false};
  int rewardedInterLoads_[3] = {0, 0, 0};
  bool cpOnScreen_ = false;
  bool appOpenOnScreen_ = false;
  int appOpenLoads_ = 0;
  std::shared_ptr<eng::NativeAdLoader> nativeLoader_;
  float nativeRetrySeconds_ = 1;
  eng::SequenceHandle nativeRetry_;
  eng::MainThreadPoster poster_;
};

template <class... A, class F>
auto AdsManagerWrapper::onMain(F fn) {
  return [poster = poster_, self = eng::Ref<AdsManagerWrapper>(this), fn](A... args) {
    // On the ad service's worker: only copies are made here.
    poster.post([self, fn, args...] {
      AdsManagerWrapper* m = self.get();
      if (m && m->initSucceded_) fn(*m, args...);
    });
  };
}
