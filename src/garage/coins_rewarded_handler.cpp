/*
 * Starts a rewarded ad when one is ready and pays from its callbacks; both forms of the reward
 * callback end in the same payment, which goes straight to the balance when the component is gone
 * by then.
 */
#include "garage/coins_rewarded_handler.h"

#include "base/coin_balance.h"
#include "base/show_object.h"

void CoinsRewardedHandler::describe(eng::TypeBuilder& t) {
  using C = CoinsRewardedHandler;
  t.field("coinsRewardBtns", &C::coinsRewardBtns)
      .field("isSuccessRewarded", &C::isSuccessRewarded)
      .field("NoVideoAvailblePanal", &C::NoVideoAvailblePanal)
      .field("RewardedPanal", &C::RewardedPanal)
      .op("ShowRewardedVideo", &C::ShowRewardedVideo);
}

void CoinsRewardedHandler::ShowRewardedVideo() {
  AdCalls& ads = adCalls();
  if (!ads.IsBestRewardedAvailable() && !ads.IsBestRewardedInterstitialAvailable()) {
    showObject(NoVideoAvailblePanal, true);
    return;
  }
  // The reward may come after this panel's scene is gone: then it pays, and shows nothing.
  const eng::Ref<CoinsRewardedHandler> self(this);
  // Each callback looks the handle up when it runs, so a destroyed component gives null here
  // instead of a dangling pointer.
  ads.ShowBestTierRewarded(
      [self](Reward r) {
        if (CoinsRewardedHandler* h = self.get())
          h->OnRewardedComplete(r);
        else
          CoinBalance::earn(kCoins);
      },
      [self] {
        if (CoinsRewardedHandler* h = self.get())
          h->OnRewardedComplete();
        else
          CoinBalance::earn(kCoins);
      },
      {});
}

// The reward's own contents are ignored: the payment is kCoins whatever the ad reports.
void CoinsRewardedHandler::OnRewardedComplete(Reward) {
  OnRewardedComplete();
}

void CoinsRewardedHandler::OnRewardedComplete() {
  CoinBalance::earn(kCoins);
  showObject(RewardedPanal, true);
}
