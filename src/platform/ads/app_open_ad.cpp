/*
 * Turns a load's outcome into a single call of the stored completion, and show events into the
 * ad's public events.
 */
#include "platform/ads/app_open_ad.h"

namespace eng {

void AppOpenAd::deliverLoad(bool filled, const AdError& error, const ResolvedAdOutcome&) {
  // Emptied before the call, so a repeated delivery stops at the check below.
  LoadDone done = std::move(loadDone_);
  loadDone_ = nullptr;
  if (!done) return;
  if (filled) {
    done(std::static_pointer_cast<AppOpenAd>(shared_from_this()), nullptr);
  } else {
    done(nullptr, &error);
  }
}

void AppOpenAd::deliverShow(ShowEvent e, const AdError& error, const Reward&) {
  switch (e) {
    case ShowEvent::Opened:
      presented.raise();
      break;
    case ShowEvent::FailedToShow:
      failedToPresent.raise(error);
      break;
    // An app-open ad is constructed as non-rewarding.
    case ShowEvent::Reward:
      break;
    case ShowEvent::Closed:
      dismissed.raise();
      break;
  }
}

}  // namespace eng
