/*
 * Keeps the caller's reward handler from show() until the Reward event arrives, and passes the
 * load's outcome to the completion given at construction.
 */
#include "platform/ads/rewarded_interstitial_ad.h"

namespace eng {

void RewardedInterstitialAd::show(std::function<void(Reward)> onReward) {
  // Stored before the show starts, so the handler is in place when the reward is delivered.
  onReward_.set(std::move(onReward));
  startShow();
}

void RewardedInterstitialAd::deliverLoad(bool filled, const AdError& error,
                                         const ResolvedAdOutcome&) {
  // The completion is called once; the object no longer needs to hold it.
  LoadDone done = std::move(loadDone_);
  // A moved-from std::function is not guaranteed to be empty; without this a second delivery could
  // pass the check.
  loadDone_ = nullptr;
  if (!done) return;
  if (filled) {
    done(std::static_pointer_cast<RewardedInterstitialAd>(shared_from_this()), nullptr);
  } else {
    done(nullptr, &error);
  }
}

void RewardedInterstitialAd::deliverShow(ShowEvent e, const AdError& error, const Reward& reward) {
  switch (e) {
    case ShowEvent::Opened:
      presented.raise();
      break;
    case ShowEvent::FailedToShow:
      failedToPresent.raise(error);
      break;
    case ShowEvent::Reward:
      onReward_.raise(reward);
      break;
    case ShowEvent::Closed:
      dismissed.raise();
      break;
  }
}

}  // namespace eng
