// Rewarded videos and rewarded interstitials, each in three tiers.
#include "platform/ads/ad_service.h"
#include "platform/core/log.h"
#include "services/ads_manager_wrapper.h"

namespace {
using Tier = AdsManagerWrapper::Tier;

// Takes the callback out before running it, so it runs once even if it shows another ad.
template <class F, class... A>
void runOnce(F& f, A&&... args) {
  // Moving out need not leave f empty, so it is cleared explicitly, and before the call: a
  // callback that stores a new one in f then keeps it.
  F due = std::move(f);
  f = nullptr;
  if (due) due(std::forward<A>(args)...);
}
}  // namespace

// ---- rewarded videos ----------------------------------------------------------------------------

void AdsManagerWrapper::LoadRewardedH() {
  loadRewarded(Tier::H);
}
void AdsManagerWrapper::LoadRewardedM() {
  loadRewarded(Tier::M);
}
void AdsManagerWrapper::LoadRewardedL() {
  loadRewarded(Tier::L);
}
void AdsManagerWrapper::ShowHRewardedVideo(Callback _Reward, Callback _RewardClose) {
  showRewarded(Tier::H, std::move(_Reward), std::move(_RewardClose));
}
void AdsManagerWrapper::ShowMRewardedVideo(Callback _Reward, Callback _RewardClose) {
  showRewarded(Tier::M, std::move(_Reward), std::move(_RewardClose));
}
void AdsManagerWrapper::ShowLRewardedVideo(Callback _Reward, Callback _RewardClose) {
  showRewarded(Tier::L, std::move(_Reward), std::move(_RewardClose));
}

// Replaces whatever the tier holds unless it is on screen, even an ad already loaded or still
// loading, so repeated calls start over each time.
void AdsManagerWrapper::loadRewarded(Tier t) {
  if (!initSucceded_) return;
  RewardedSlot s = rewarded(t);
  if (s.onScreen) return;  // its close loads the tier again
  if (s.ad) {
    s.ad->rewardEarned.clear();
    s.ad->closed.clear();
    s.ad->failedToLoad.clear();
    s.ad->destroy();
    s.ad.reset();
  }
  const std::string* id = unitAt(s.ids, s.count, "rewarded");
  if (!id) return;
  s.ad = ads().createRewarded(*id);
  std::weak_ptr<eng::RewardedAd> weak = s.ad;
  s.ad->rewardEarned.set(onMain<eng::Reward>([t, weak](AdsManagerWrapper& m, eng::Reward) {
    RewardedSlot slot = m.rewarded(t);
    // Both tests are needed: the flag says that a show of this tier is running, the pointer that
    // the event comes from the ad now held.
    if (!slot.onScreen || slot.ad != weak.lock()) return;
    runOnce(m.RewardHandle);
    m.DebugLog("Rewarded Complete");
  }));
  s.ad->closed.set(onMain<>([t, weak](AdsManagerWrapper& m) {
    RewardedSlot slot = m.rewarded(t);
    if (!slot.onScreen || slot.ad != weak.lock()) return;
    // The flag goes down first so that the close callback may load this tier. The old reward is
    // dropped before RewardClose runs, because that callback may start a new show, which stores
    // its own pair.
    slot.onScreen = false;
    slot.count = 0;
    m.RewardHandle = nullptr;  // the show is over: a reward can no longer come
    runOnce(m.RewardClose);
    m.DebugLog("Rewarded Closed");
    // slot.ad refers to the live field: if RewardClose loaded the tier, it now holds another ad,
    // and a second load would throw that one away.
    if (slot.ad == weak.lock()) m.loadRewarded(t);  // unless the callback loaded it already
  }));
  s.ad->failedToShow.set(onMain<eng::AdError>([t, weak](AdsManagerWrapper& m, eng::AdError) {
    RewardedSlot slot = m.rewarded(t);
    // Neither callback runs; both stay stored until the next show replaces them. With the flag
    // down the tier can load again.
    if (slot.ad == weak.lock()) slot.onScreen = false;
  }));
  s.ad->failedToLoad.set(onMain<eng::AdError>([t, weak](AdsManagerWrapper& m, eng::AdError) {
    RewardedSlot slot = m.rewarded(t);
    if (slot.ad != weak.lock()) return;
    // With two identifiers, a failure at 0 loads identifier 1; a failure there puts the counter
    // back to 0 and ends the round.
    if (nextUnit(slot.ids, slot.count))
      m.loadRewarded(t);
    else
      eng::Log::info("Rewarded Failed to Load");
  }));
  s.ad->load(request());
}

// Only reads the state: unlike interstitialAvailable, it starts no load.
bool AdsManagerWrapper::rewardedAvailable(Tier t) {
  RewardedSlot s = rewarded(t);
  return initSucceded_ && s.ad && s.ad->isLoaded();
}

void AdsManagerWrapper::showRewarded(Tier t, Callback reward, Callback close) {
  if (!initSucceded_) return;
  RewardedSlot s = rewarded(t);
  // Reset even when no ad is ready, so the next load begins with the first identifier.
  s.count = 0;
  // Without a ready ad the new callbacks are neither stored nor run, and those of an earlier show
  // stay in place.
  if (!rewardedAvailable(t)) return;
  RewardHandle = std::move(reward);
  RewardClose = std::move(close);
  // Set before the show: the handlers ignore a reward or close that finds the flag down.
  s.onScreen = true;
  s.ad->show();
  DebugLog("Rewarded Show");
}

bool AdsManagerWrapper::IsBestRewardedAvailable() {
  return rewardedAvailable(Tier::H) || rewardedAvailable(Tier::M) || rewardedAvailable(Tier::L);
}

void AdsManagerWrapper::ShowBestRewardedAvailable(Callback _Reward, Callback _RewardClose) {
  for (Tier t : {Tier::H, Tier::M, Tier::L}) {
    if (rewardedAvailable(t)) {
      showRewarded(t, std::move(_Reward), std::move(_RewardClose));
      return;
    }
  }
}

// ---- rewarded interstitials ---------------------------------------------------------------------

void AdsManagerWrapper::LoadHRewardedInterstitial() {
  loadRewardedInter(Tier::H);
}
void AdsManagerWrapper::LoadMRewardedInterstitial() {
  loadRewardedInter(Tier::M);
}
void AdsManagerWrapper::LoadLRewardedInterstitial() {
  loadRewardedInter(Tier::L);
}
void AdsManagerWrapper::ShowHRewardedInterstitial(RewardCallback _Reward, Callback _RewardClose) {
  showRewardedInter(Tier::H, std::move(_Reward), std::move(_RewardClose));
}
void AdsManagerWrapper::ShowMRewardedInterstitial(RewardCallback _Reward, Callback _RewardClose) {
  showRewardedInter(Tier::M, std::move(_Reward), std::move(_RewardClose));
}
void AdsManagerWrapper::ShowLRewardedInterstitial(RewardCallback _Reward, Callback _RewardClose) {
  showRewardedInter(Tier::L, std::move(_Reward), std::move(_RewardClose));
}

// Unlike loadRewarded, this keeps the ad it holds until a new one arrives, so the tier can still
// be shown during the load.
void AdsManagerWrapper::loadRewardedInter(Tier t) {
  if (!initSucceded_) return;
  RewardedInterSlot s = rewardedInter(t);
  if (s.onScreen) return;  // its dismissal loads the tier again
  const std::string* id = unitAt(s.ids, s.count, "rewarded interstitial");
  if (!id) return;
  // Only the newest load of a tier may fill it.
  const int generation = ++s.loadGeneration;
  auto done = onMain<std::shared_ptr<eng::RewardedInterstitialAd>, std::string>(
      [t, generation](AdsManagerWrapper& m, std::shared_ptr<eng::RewardedInterstitialAd> loaded,
                      const std::string& error) {
        RewardedInterSlot slot = m.rewardedInter(t);
        if (!loaded) {
          // Not retried: the next load request tries again.
          m.DebugLog("Rewarded interstitial failed to load: " + error);
          return;
        }
        // If load 5 starts while 4 runs, the result of 4 meets a counter of 5 and is destroyed.
        // The flag covers the newest load finishing during a show: taking it would destroy the ad
        // on screen.
        if (generation != slot.loadGeneration || slot.onScreen) {
          loaded->destroy();
          return;
        }
        if (slot.ad) slot.ad->destroy();
        slot.ad = loaded;
        std::weak_ptr<eng::RewardedInterstitialAd> weak = loaded;
        loaded->failedToPresent.set(
            m.onMain<eng::AdError>([t, weak](AdsManagerWrapper& mm, eng::AdError) {
              RewardedInterSlot sl = mm.rewardedInter(t);
              if (!sl.onScreen || sl.ad != weak.lock()) return;
              // Lowered before the call below, since loadRewardedInter returns at once while it is
              // set.
              sl.onScreen = false;
              mm.rewardedInterFailedToPresent(t);
            }));
        loaded->dismissed.set(m.onMain<>([t, weak](AdsManagerWrapper& mm) {
          RewardedInterSlot sl = mm.rewardedInter(t);
          if (!sl.onScreen || sl.ad != weak.lock()) return;
          sl.onScreen = false;
          sl.count = 0;
          // The shown ad stays in the slot during a reload, so the pointer cannot tell whether
          // RewardInterClose asked for one, but the load number can. If it went from 5 to 6, no
          // second load starts.
          const int loadsBefore = sl.loadGeneration;
          runOnce(mm.RewardInterClose);
          mm.DebugLog("Rewarded Closed");
          if (sl.loadGeneration == loadsBefore) mm.loadRewardedInter(t);
        }));
      });
  // The error lives only for the call on the worker: its message travels instead.
  ads().loadRewardedInterstitial(
      *id, request(),
      [done](std::shared_ptr<eng::RewardedInterstitialAd> loaded, const eng::AdError* error) {
        done(std::move(loaded), error ? error->message : std::string());
      });
}

void AdsManagerWrapper::rewardedInterFailedToPresent(Tier t) {
  // No callback runs: the ad never came up.
  RewardedInterSlot s = rewardedInter(t);
  // The show had set the counter to 0, so with three identifiers this loads identifier 1. With a
  // single one nextUnit returns false and nothing loads here.
  if (nextUnit(s.ids, s.count))
    loadRewardedInter(t);
  else
    DebugLog("Rewarded Failed to Load");
}

bool AdsManagerWrapper::rewardedInterAvailable(Tier t) {
  // A shown ad is used up: held or not, it counts again only once a reload has filled the tier.
  RewardedInterSlot s = rewardedInter(t);
  return initSucceded_ && s.ad && s.ad->isLoaded();
}

void AdsManagerWrapper::showRewardedInter(Tier t, RewardCallback reward, Callback close) {
  if (!initSucceded_) return;
  RewardedInterSlot s = rewardedInter(t);
  s.count = 0;
  if (!rewardedInterAvailable(t)) return;
  RewardInterClose = std::move(close);
  s.onScreen = true;
  // The ad service runs the reward on its worker: hand it over like every other event.
  auto once = std::make_shared<RewardCallback>(std::move(reward));
  // The handler is copied on its way to the main thread; the shared pointer gives the copies one
  // callback, so running it once empties it for them all. It belongs to this show, not to the
  // manager's fields, so a reward that arrives after the dismissal still runs.
  s.ad->show(onMain<eng::Reward>([once](AdsManagerWrapper&, eng::Reward r) { runOnce(*once, r); }));
  DebugLog("Rewarded Show");
}

bool AdsManagerWrapper::IsBestRewardedInterstitialAvailable() {
  return rewardedInterAvailable(Tier::H) || rewardedInterAvailable(Tier::M) ||
         rewardedInterAvailable(Tier::L);
}

void AdsManagerWrapper::ShowBestRewardedInterstitialAvailable(RewardCallback _Reward,
                                                              Callback _RewardClose) {
  // Tiers are tried best first and at most one show starts; with none ready, neither callback is
  // run or kept.
  for (Tier t : {Tier::H, Tier::M, Tier::L}) {
    if (rewardedInterAvailable(t)) {
      showRewardedInter(t, std::move(_Reward), std::move(_RewardClose));
      return;
    }
  }
}
