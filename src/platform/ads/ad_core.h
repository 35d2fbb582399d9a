#pragma once
// The ad stand-in's shared state behind one lock: its clock, pending loads, the full-screen ad on
// screen, banner views and the outcome layers. The AdService owns it; ad objects reach it through
// weak pointers, so an object that outlives its service finds nothing. Internal to ads/.
//
// Work happens under the lock and never runs game code: what is to be raised is queued and handed
// out by advance(), for the service to raise on its worker thread after letting go of the lock.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_object.h"
#include "platform/ads/ad_outcome.h"
#include "platform/ads/ad_types.h"
#include "platform/core/random.h"

namespace eng {

class AdObject;
class FullScreenAd;
class BannerView;

struct AdInitStatus {
  // Each mediation partner's adapter and whether it is ready.
  std::map<std::string, bool> adapters;
};

// One load request, as the network received it.
struct AdRequestRecord {
  AdFormat format = AdFormat::Banner;
  std::string unitId;
  AdRequest request;
  double time = 0;  // service clock, seconds
};

namespace detail {

class AdCore {
 public:
  using Raise = std::function<void()>;

  std::mutex mutex;

  // ---- everything below with `mutex` held ----
  double now = 0;
  bool initialized = false;
  std::optional<double> initDue;
  std::vector<std::function<void(const AdInitStatus&)>> initWaiting;

  std::map<std::string, AdOutcome, std::less<>> runtime;  // setOutcome
  std::vector<AdRequestRecord> requests;

  struct Screen {
    std::shared_ptr<FullScreenAd> ad;
    double elapsed = 0;
    bool ended = false;
    bool rewarded = false;
  };
  std::optional<Screen> screen;
  std::vector<std::weak_ptr<BannerView>> banners;

  void initialize(std::function<void(const AdInitStatus&)> done);
  void startLoad(AdObject& ad, const AdRequest& request);
  void startShow(FullScreenAd& ad);
  void destroy(AdObject& ad);
  // Closes the ad on screen when it can be closed (or `force`); false otherwise.
  bool closeScreen(bool force);
  bool screenCanClose() const;
  ResolvedAdOutcome outcomeFor(std::string_view unit);
  static AdState stateOf(const AdObject& ad);
  static bool nonPersonalised(const AdObject& ad);
  static const ResolvedAdOutcome& outcomeOf(const AdObject& ad);
  static bool bannerWanted(const BannerView& b);

  // Moves the clock on by `dt` seconds and hands out what is to be raised, in order.
  std::vector<Raise> advance(double dt);

 private:
  struct Action {
    double due;
    uint64_t seq;
    std::function<void()> run;
  };
  void schedule(double delay, std::function<void()> run);
  void queue(Raise r) { raises_.push_back(std::move(r)); }
  bool decideFill(const ResolvedAdOutcome& o);
  void advanceScreen(double dt);

  std::vector<Action> actions_;
  uint64_t seq_ = 0;
  std::vector<Raise> raises_;
  int globalDecisions_ = 0;  // loads decided by the global rule: "ads.failFirst" counts these
  std::optional<Random> fillRandom_;
  std::string unitsText_;  // the "ads.units" text last parsed, and what it gave
  std::map<std::string, AdOutcome, std::less<>> units_;
};

}  // namespace detail
}  // namespace eng
