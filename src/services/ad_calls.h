#pragma once
// The ad calls the rest of the game makes: banners, interstitials, rewarded offers, and the
// start-up hand-over. Game code includes this header only and calls through adCalls():
//
//   adCalls().HideBanner();
//   adCalls().ShowSmartBanner();
//   if (adCalls().IsBestRewardedAvailable() || adCalls().IsBestRewardedInterstitialAvailable())
//     adCalls().ShowBestTierRewarded(
//         [self = eng::Ref<QuestManager>(this)](Reward) { if (self) self->GiveFuel(); },
//         [self = eng::Ref<QuestManager>(this)] { if (self) self->GiveFuel(); },
//         [self = eng::Ref<QuestManager>(this)] { if (self) self->CompleteQuest(); });
//
// What callers may rely on:
// 1. A callback runs at most once per show, on the main thread, after the ad has finished; it may
//    come after the caller's scene is gone, so capture a Ref (as above), never `this`.
// 2. A show that finds nothing to show returns at once and runs none of its callbacks; a caller
//    that must go on either way tests availability first.
// 3. Every call may come before the ad service has started (or with no ad manager in the run):
//    it then does nothing and availability answers false.
// 4. For a rewarded ad the reward callback runs before the close callback; closed early, only the
//    close callback runs.
// 5. Shows of different kinds keep their own callbacks; the rewarded-video callbacks are one
//    pair, so a second rewarded-video show replaces the pair of the first.
// 6. A shown ad is no longer available; availability returns once its reload has filled.
#include <functional>

#include "platform/ads/ad_types.h"

// The reward record of the ad service (a type text and an amount); no caller reads it.
using Reward = eng::Reward;

class AdCalls {
 public:
  using Callback = std::function<void()>;
  using RewardCallback = std::function<void(Reward)>;

  virtual ~AdCalls() = default;

  // Banners: the bottom ("smart") banner and the top-right rectangle; both may be up at once.
  virtual void ShowSmartBanner() = 0;
  virtual void HideSmartBanner() = 0;
  // Removes a displayed native ad first.
  virtual void ShowRectBanner() = 0;
  // Hides the rectangle banner only.
  virtual void HideBanner() = 0;

  // True when an interstitial of some tier is loaded; each tier found not loaded starts a load
  // unless one is under way.
  virtual bool IsBestInterstitialAvailable() = 0;
  // `_PerformFunction` (may be empty) runs when the interstitial closes.
  virtual void ShowBestInterstitial(Callback _PerformFunction) = 0;
  virtual bool IsBestRewardedAvailable() = 0;
  virtual bool IsBestRewardedInterstitialAvailable() = 0;
  virtual void ShowBestRewardedAvailable(Callback _Reward, Callback _RewardClose) = 0;
  // The best rewarded ad of either format: a rewarded interstitial runs `Inter_Reward`, a
  // rewarded video `Vid_Reward`; `_RewardClose` runs when the shown ad closes. Any may be empty.
  virtual void ShowBestTierRewarded(RewardCallback Inter_Reward, Callback Vid_Reward,
                                    Callback _RewardClose) = 0;

  // Start-up: the consent gate starts the service with the player's consent and waits for
  // InitSucceded; the loading scene preloads each format and tier.
  virtual void initialize(bool agree) = 0;
  virtual bool InitSucceded() const = 0;
  virtual void LoadInterstitialH() = 0;
  virtual void LoadInterstitialM() = 0;
  virtual void LoadInterstitialL() = 0;
  virtual void LoadRewardedH() = 0;
  virtual void LoadRewardedM() = 0;
  virtual void LoadRewardedL() = 0;
  virtual void LoadHRewardedInterstitial() = 0;
  virtual void LoadMRewardedInterstitial() = 0;
  virtual void LoadLRewardedInterstitial() = 0;
};

// The registered ad manager; while there is none, calls that do nothing and find nothing
// available.
AdCalls& adCalls();
