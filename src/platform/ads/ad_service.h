#pragma once
// The ad network stand-in: every ad format the game uses, mediation partners and their consent,
// and outcomes per ad unit that tests, scenarios and settings decide (ad_outcome.h).
//
// Contract:
// - initialize(done) starts the service; `done` is raised after "ads.initSeconds". Loads made
//   before that fail ("the ad service is not initialised").
// - Loads complete after their unit's load latency, filled or not. A loaded full-screen ad shows
//   once; a shown ad runs for its unit's show time, and a rewarded one earns its reward only when
//   it runs to its end (reward first, then closed). What the simulated viewer does is the unit's
//   `viewer`: watch to the end and close, leave early, or stay until closeDisplayedAd().
// - Time is the engine's real (unscaled) frame time, so a paused game does not pause an ad and a
//   headless run repeats exactly.
// - Threads: every ad event and completion callback is raised on the service's worker thread,
//   never on the main thread, as real ad SDKs do. Handlers that touch the game hand over with
//   MainThreadDispatcher::post. The service raises in its frame work (before the dispatcher's
//   drain) and waits until the worker has raised them, so a job posted by a handler runs in the
//   same frame. Handlers run outside the service's lock and may call back into it.
// - The ad objects' calls may come from any thread; display(), closeDisplayedAd(), banners(),
//   partners() and the outcome calls are for the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_core.h"
#include "platform/ads/ad_outcome.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/app_open_ad.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/mediation_partners.h"
#include "platform/ads/native_ad.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/ads/rewarded_interstitial_ad.h"
#include "platform/async/worker_thread.h"
#include "platform/core/system.h"

namespace eng {

class Engine;

// The full-screen ad on screen, for the front end's overlay.
struct AdDisplay {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  double elapsedSeconds = 0;
  double lengthSeconds = 0;
  double secondsLeft = 0;  // until the ad's end
  bool ended = false;
  bool canClose = false;
  bool rewarding = false;  // pays a reward when it runs to its end
  bool rewardEarned = false;
  bool nonPersonalised = false;  // loaded with "npa" = "1"
  AdViewer viewer = AdViewer::Watch;
};

struct BannerDisplay {
  std::string unitId;
  AdPosition position = AdPosition::Bottom;
  AdSize size;
  bool loaded = false;
  bool visible = false;
};

class AdService : public System {
 public:
  // Runs its frame work before the main-thread dispatcher drains.
  static constexpr int kOrder = -200;

  explicit AdService(Engine& e);
  ~AdService() override;

  void initialize(std::function<void(const AdInitStatus&)> done);
  bool isInitialized() const;
  MediationPartners& partners() { return partners_; }

  std::shared_ptr<InterstitialAd> createInterstitial(std::string unitId);
  std::shared_ptr<RewardedAd> createRewarded(std::string unitId);
  // `done` receives the ad, or nullptr and the error.
  void loadRewardedInterstitial(std::string unitId, const AdRequest& request,
                                RewardedInterstitialAd::LoadDone done);
  void loadAppOpen(std::string unitId, ScreenOrientation orientation, const AdRequest& request,
                   AppOpenAd::LoadDone done);
  std::shared_ptr<BannerView> createBanner(std::string unitId, AdSize size, AdPosition position);
  std::shared_ptr<NativeAdLoader> createNativeLoader(std::string unitId);

  // Run-time outcomes, above the settings. setOutcome lays the fields given over what was set for
  // the unit before; it applies from the unit's next load on.
  void setOutcome(const std::string& unitId, const AdOutcome& outcome);
  void clearOutcome(const std::string& unitId);
  void clearOutcomes();
  ResolvedAdOutcome outcomeFor(std::string_view unitId) const;

  std::optional<AdDisplay> display() const;
  // The front end's close button: false when nothing is on screen or it cannot be closed yet.
  bool closeDisplayedAd();
  // Live banner views, oldest first.
  std::vector<BannerDisplay> banners() const;
  // Every load request so far, oldest first.
  std::vector<AdRequestRecord> requests() const;

  bool isWorkerThread() const { return worker_.isWorkerThread(); }

  void beforeUpdate() override;
  int order() const override { return kOrder; }

 private:
  Engine& engine_;
  std::shared_ptr<detail::AdCore> core_;
  MediationPartners partners_;
  // Declared last: joined first, so no handler is running when the rest goes.
  WorkerThread worker_;
};

}  // namespace eng
