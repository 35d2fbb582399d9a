/*
 * Simulates loading and showing ads on a clock that advance() moves. startLoad() decides at once
 * whether a load will fill and schedules an action that settles the ad when its load time has
 * passed. startShow() puts a loaded ad in the single screen slot, where advanceScreen() ages it
 * until the simulated viewer leaves or finishes. Results become queued raises, which advance()
 * returns to its caller. Each load and each destroy raises the ad's generation_, so an action left
 * from an earlier load finds a different number and does nothing.
 */
#include "platform/ads/ad_core.h"

#include <algorithm>
#include <climits>

#include "platform/ads/banner_view.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/core/log.h"
#include "platform/settings/settings.h"

namespace eng::detail {

namespace {
// Clock sums of float frame times: a hair of slack so a 5 s ad ends on the frame of 5 s.
constexpr double kSlack = 1e-6;
const Reward kReward{"Reward", 1};

AdInitStatus readyStatus() {
  AdInitStatus s;
  for (const char* p : {"partnerA", "partnerB", "partnerC", "partnerD", "partnerE"})
    s.adapters[p] = true;
  return s;
}
}  // namespace

// The due time is absolute: at clock 2 a delay of 0.5 gives 2.5. The sequence number settles ties
// between equal due times.
void AdCore::schedule(double delay, std::function<void()> run) {
  actions_.push_back(Action{now + delay, seq_++, std::move(run)});
}

void AdCore::initialize(std::function<void(const AdInitStatus&)> done) {
  if (initialized) {
    // Even when the service is ready, the callback is queued and not called here, since the caller
    // holds the lock.
    if (done) queue([done] { done(readyStatus()); });
    return;
  }
  if (done) initWaiting.push_back(std::move(done));
  // Only the first call sets the due time; later calls before it join the same wait and do not
  // push it back.
  if (!initDue) initDue = now + Settings::instance().getFloat("ads.initSeconds");
}

ResolvedAdOutcome AdCore::outcomeFor(std::string_view unit) {
  const Settings& s = Settings::instance();
  const std::string text = s.getString("ads.units");
  // The text is parsed again only when it has changed, so a bad entry logs its errors once and not
  // at every load.
  if (text != unitsText_) {
    std::vector<std::string> errors;
    units_ = parseAdUnitOutcomes(text, errors);
    unitsText_ = text;
    for (const std::string& e : errors) Log::error(e);
  }
  // The later overlay goes on top: a unit's entry from the settings text is laid first, then the
  // one set at run time.
  AdOutcome layered;
  if (auto it = units_.find(unit); it != units_.end()) layered.overlay(it->second);
  if (auto it = runtime.find(unit); it != runtime.end()) layered.overlay(it->second);
  return resolve(adOutcomeFromSettings(s), layered);
}

bool AdCore::decideFill(const ResolvedAdOutcome& o) {
  // A unit with its own fill answer returns before the counter, so it does not use up one of the
  // "ads.failFirst" failures.
  if (o.fill) return *o.fill;
  const Settings& s = Settings::instance();
  // With "ads.failFirst" at 2, the decisions counted 0 and 1 fail and the third goes on to the
  // fill rate.
  if (globalDecisions_++ < s.getInt("ads.failFirst")) return false;
  const float rate = s.getFloat("ads.fillRate");
  if (rate >= 1) return true;
  if (rate <= 0) return false;
  // Seeded from the shared source the first time a draw is needed, so a seeded run repeats
  // while runs that never draw leave the game's sequence untouched.
  if (!fillRandom_) fillRandom_.emplace(static_cast<uint64_t>(random().range(1, INT_MAX)));
  return fillRandom_->range(0.0f, 1.0f) < rate;
}

void AdCore::startLoad(AdObject& ad, const AdRequest& request) {
  if (ad.isDestroyed()) return;
  // Recorded before the checks below, so requests that are then refused are in the list too.
  requests.push_back(AdRequestRecord{ad.format(), ad.unitId(), request, now});
  std::shared_ptr<AdObject> self = ad.shared_from_this();
  const int generation = ++ad.generation_;
  if (ad.state_ == AdState::Showing) {
    // Reloading the ad on screen would pull it off the screen: refused.
    const AdError e{AdErrorCode::InvalidRequest, "the ad is on screen"};
    queue([self, e] {
      if (!self->isDestroyed()) self->deliverLoad(false, e, {});
    });
    return;
  }
  ad.nonPersonalised_ = request.nonPersonalised();
  ad.state_ = AdState::Loading;
  if (!initialized) {
    // Readiness is judged at the time of the request: the load fails on the next tick even if
    // initialisation completes in that same tick.
    schedule(0, [this, self, generation] {
      if (self->generation_ != generation) return;
      self->state_ = AdState::Failed;
      const AdError e{AdErrorCode::Internal, "the ad service is not initialised"};
      queue([self, e] {
        if (!self->isDestroyed()) self->deliverLoad(false, e, {});
      });
    });
    return;
  }
  ad.outcome_ = outcomeFor(ad.unitId());
  // Decided now and captured, so the failure count and random draws follow the order of requests,
  // not the order in which loads finish.
  const bool fill = decideFill(ad.outcome_);
  schedule(ad.outcome_.loadSeconds, [this, self, generation, fill] {
    if (self->generation_ != generation || self->state_ != AdState::Loading) return;
    self->state_ = fill ? AdState::Loaded : AdState::Failed;
    const AdError e{AdErrorCode::NoFill, fill ? "" : "no fill for " + self->unitId()};
    // Copied because another load may replace the ad's outcome_ before this raise runs.
    const ResolvedAdOutcome outcome = self->outcome_;
    queue([self, fill, e, outcome] {
      if (!self->isDestroyed()) self->deliverLoad(fill, e, outcome);
    });
  });
}

void AdCore::startShow(FullScreenAd& ad) {
  if (ad.isDestroyed()) return;
  std::shared_ptr<FullScreenAd> self =
      std::static_pointer_cast<FullScreenAd>(ad.shared_from_this());
  const auto fail = [&](AdErrorCode code, std::string message) {
    const AdError e{code, std::move(message)};
    queue([self, e] {
      // Checked when the raise runs, not when it is queued, because the ad may be destroyed in
      // between.
      if (!self->isDestroyed()) self->deliverShow(FullScreenAd::ShowEvent::FailedToShow, e, {});
    });
  };
  if (ad.state_ != AdState::Loaded) {
    fail(AdErrorCode::NotReady, ad.state_ == AdState::Shown || ad.state_ == AdState::Showing
                                    ? "the ad has already been shown"
                                    : "the ad is not loaded");
    return;
  }
  // This refusal leaves the ad Loaded, so it can be shown once the screen is free.
  if (screen) {
    fail(AdErrorCode::AlreadyShowing, "another ad is on screen");
    return;
  }
  ad.state_ = AdState::Showing;
  screen = Screen{self};
  queue([self] {
    if (!self->isDestroyed()) self->deliverShow(FullScreenAd::ShowEvent::Opened, {}, {});
  });
}

void AdCore::destroy(AdObject& ad) {
  ad.destroyed_ = true;
  ++ad.generation_;
  ad.state_ = AdState::Destroyed;
  // Frees the screen without a Closed event; raises already queued for the ad check isDestroyed()
  // and stay silent.
  if (screen && screen->ad.get() == &ad) screen.reset();
}

AdState AdCore::stateOf(const AdObject& ad) {
  return ad.state_;
}

bool AdCore::nonPersonalised(const AdObject& ad) {
  return ad.nonPersonalised_;
}

const ResolvedAdOutcome& AdCore::outcomeOf(const AdObject& ad) {
  return ad.outcome_;
}

bool AdCore::bannerWanted(const BannerView& b) {
  return b.wanted_;
}

// An ad that has ended can be closed even if its closable time is later: closable after 5 with a
// show time of 3 gives 3.
bool AdCore::screenCanClose() const {
  if (!screen) return false;
  return screen->ended || screen->elapsed + kSlack >= screen->ad->outcome_.closableAfterSeconds;
}

bool AdCore::closeScreen(bool force) {
  if (!screen || (!force && !screenCanClose())) return false;
  // Keeps the ad alive past the reset, which drops the screen's own reference to it.
  std::shared_ptr<FullScreenAd> ad = screen->ad;
  screen.reset();
  ad->state_ = AdState::Shown;
  queue([ad] {
    if (!ad->isDestroyed()) ad->deliverShow(FullScreenAd::ShowEvent::Closed, {}, {});
  });
  return true;
}

// The reward is earned when the show time is reached, not on closing. With a show time of 5, a
// viewer who leaves after 2 gets Closed and no Reward; one who leaves after 5 gets Reward, then
// Closed.
void AdCore::advanceScreen(double dt) {
  if (!screen) return;
  Screen& s = *screen;
  s.elapsed += dt;
  const ResolvedAdOutcome& o = s.ad->outcome_;
  if (!s.ended && s.elapsed + kSlack >= o.showSeconds) {
    s.ended = true;
    if (s.ad->rewarding_ && !s.rewarded) {
      s.rewarded = true;
      std::shared_ptr<FullScreenAd> ad = s.ad;
      queue([ad] {
        if (!ad->isDestroyed()) ad->deliverShow(FullScreenAd::ShowEvent::Reward, {}, kReward);
      });
    }
  }
  const bool leaves = o.viewer == AdViewer::Leave && s.elapsed + kSlack >= o.leaveAfterSeconds;
  const bool done = o.viewer == AdViewer::Watch && s.ended;
  // Must stay last: s refers into screen, which closeScreen() resets. A viewer set to neither
  // Leave nor Watch keeps the ad up until closeScreen() is called from elsewhere.
  if (leaves || done) closeScreen(true);
}

std::vector<AdCore::Raise> AdCore::advance(double dt) {
  // The screen first: an ad shown in the last frame has been up for this frame's time.
  advanceScreen(dt);
  now += dt;
  if (initDue && now + kSlack >= *initDue) {
    // Clearing the due time makes this block run once; the waiting callbacks are queued in the
    // order they came.
    initDue.reset();
    initialized = true;
    for (auto& done : initWaiting) queue([done] { done(readyStatus()); });
    initWaiting.clear();
  }
  // Actions due now, in the order they were scheduled; ones they schedule wait for the next tick.
  std::vector<Action> due;
  auto notDue = std::stable_partition(actions_.begin(), actions_.end(),
                                      [&](const Action& a) { return a.due <= now + kSlack; });
  // Due actions are moved out before any runs, so one that calls schedule() can grow actions_
  // without upsetting the loop.
  due.assign(std::make_move_iterator(actions_.begin()), std::make_move_iterator(notDue));
  actions_.erase(actions_.begin(), notDue);
  std::stable_sort(due.begin(), due.end(), [](const Action& a, const Action& b) {
    // Earlier due times run first: after a long frame, a 1 s load asked for after a 2 s load still
    // finishes before it.
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (Action& a : due) a.run();
  // Banner views the game has let go of.
  std::erase_if(banners, [](const std::weak_ptr<BannerView>& b) { return b.expired(); });
  std::vector<Raise> out;
  // Taken after the actions have run, so what they queued goes out in this same tick.
  out.swap(raises_);
  return out;
}

}  // namespace eng::detail
