#pragma once
// The simple fuel gauge of the older levels: an amount from 0 to 1 (it may reach 1.3 from a fuel
// can) that only ever rises, refilled for 300 coins or for a rewarded ad, and the button that
// offers the ad when the gauge is low.
//
// Every frame: at 0.4 or below, the video button is shown as soon as any of the best rewarded,
// rewarded-interstitial or interstitial ads is available (with none it stays as it is); above 0.4
// it is hidden.
//
// BuyFuelThroughCash: with fewer than 300 saved "Coins" nothing happens; otherwise the gauge is
// full, the coins are paid, and the filling notice shows for 4 s of game time
// (fuelfillingpanaloff). BuyFuelThroughRewardedVideo: with no ad of those kinds available nothing
// happens; otherwise the best rewarded ad shows and either of its completion callbacks fills the
// gauge. An ad closed early gives nothing.
//
// The latest gauge created is `instance`.
//
// Scene fields: Total_Amount_of_Fuel, FuelBarImage, kitDashboard (kept, not read),
// RewardedVideoForFuel, FuelIsFilling_Panal, a (kept, not read).
// Operations: BuyFuelThroughCash, BuyFuelThroughRewardedVideo, OnRewardedCompleteforFuel,
// fuelfillingpanaloff.
// Hooks: onCreate, onStart, onUpdate.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/image.h"
#include "services/ad_calls.h"

class Refill_Fuel : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<Refill_Fuel> instance;

  static constexpr int kFuelPrice = 300;

  float Total_Amount_of_Fuel = 1;
  eng::Ref<eng::Image> FuelBarImage;
  eng::ObjectRef kitDashboard;
  eng::ObjectRef RewardedVideoForFuel;
  eng::ObjectRef FuelIsFilling_Panal;
  bool a = true;

  void BuyFuelThroughCash();
  void BuyFuelThroughRewardedVideo();
  void OnRewardedCompleteforFuel();
  void OnRewardedCompleteforFuel(Reward);
  void fuelfillingpanaloff();
  // Sets the gauge and its bar (the fuel can sets it too).
  void setAmount(float amount);

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  static bool anyAdAvailable();
};
