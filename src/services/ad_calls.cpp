#include "services/ad_calls.h"

#include "platform/core/log.h"
#include "services/ads_manager_wrapper.h"

namespace {

// Stands in while no ad manager is registered: an app run always has one, tests and tools
// without ads need not. (AdsManagerWrapper::Instance() would make a manager with no ad units
// on a hidden object, and a consent scene that lacks its manager would go unnoticed.)
class NoAds final : public AdCalls {
 public:
  void ShowSmartBanner() override {}
  void HideSmartBanner() override {}
  void ShowRectBanner() override {}
  void HideBanner() override {}
  bool IsBestInterstitialAvailable() override { return false; }
  void ShowBestInterstitial(Callback) override {}
  bool IsBestRewardedAvailable() override { return false; }
  bool IsBestRewardedInterstitialAvailable() override { return false; }
  void ShowBestRewardedAvailable(Callback, Callback) override {}
  void ShowBestTierRewarded(RewardCallback, Callback, Callback) override {}
  // A consent gate waiting for InitSucceded would wait for good: say why.
  void initialize(bool) override {
    eng::Log::error("no AdsManagerWrapper in the running scenes: ads stay off for this run");
  }
  bool InitSucceded() const override { return false; }
  void LoadInterstitialH() override {}
  void LoadInterstitialM() override {}
  void LoadInterstitialL() override {}
  void LoadRewardedH() override {}
  void LoadRewardedM() override {}
  void LoadRewardedL() override {}
  void LoadHRewardedInterstitial() override {}
  void LoadMRewardedInterstitial() override {}
  void LoadLRewardedInterstitial() override {}
};

}  // namespace

AdCalls& adCalls() {
  static NoAds none;
  if (AdsManagerWrapper* m = AdsManagerWrapper::instance.get()) return *m;
  return none;
}
