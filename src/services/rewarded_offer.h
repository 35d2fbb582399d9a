#pragma once
// A rewarded offer wired in scene data: a button calls Offer; when a rewarded ad of either format
// is available it is shown (ShowBestTierRewarded), the operations of `onReward` run when the
// player has earned the reward and those of `onClosed` when the ad has gone; with nothing
// available the operations of `onNoAd` run at once (the offer's fallback). `label` shows
// `readyText` while an ad is available and `waitingText` otherwise.
//
// Scene fields: label, readyText, waitingText, onReward, onClosed, onNoAd. Read-only state:
// available. Operation: Offer.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/op_binding.h"
#include "platform/ui/text.h"

class RewardedOffer : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<eng::Text> label;
  std::string readyText = "Watch a video for a reward";
  std::string waitingText = "No video available";
  std::vector<eng::OpBinding> onReward, onClosed, onNoAd;

  void Offer();
  bool available() const;

 protected:
  void onEnable() override { refreshLabel(); }
  void onUpdate() override { refreshLabel(); }

 private:
  void refreshLabel();
};
