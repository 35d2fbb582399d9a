#pragma once
// The offer of coins for a video: with a rewarded video or a rewarded interstitial ready, the
// best one is shown and its reward pays 1000 coins (base/coin_balance.h: every coin display
// refreshes at once) and shows RewardedPanal. With neither ready the no-video panel shows and
// nothing is paid; a video closed early pays nothing.
//
// Scene fields: coinsRewardBtns, isSuccessRewarded (not used), NoVideoAvailblePanal,
// RewardedPanal.
// Operations: ShowRewardedVideo. OnRewardedComplete (with and without the Reward) are the ad's
// reward callbacks, called from code only: a button never pays.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "services/ad_calls.h"

class CoinsRewardedHandler : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  static constexpr int kCoins = 1000;

  std::vector<eng::ObjectRef> coinsRewardBtns;
  bool isSuccessRewarded = false;
  eng::ObjectRef NoVideoAvailblePanal, RewardedPanal;

  void ShowRewardedVideo();
  void OnRewardedComplete(Reward);
  void OnRewardedComplete();
};
