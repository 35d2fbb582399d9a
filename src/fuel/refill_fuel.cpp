/*
 * Keeps one fuel amount and its bar in step and offers two ways to fill it. Coins fill it at once,
 * while the ad path fills it later from a callback; both end in setAmount, which writes the amount
 * and the bar together. The per-frame update only decides whether the video button is on offer,
 * using the same availability test that guards the ad purchase.
 */
#include "fuel/refill_fuel.h"

#include "base/coin_balance.h"
#include "base/show_object.h"
#include "platform/core/scene_object.h"

// OnRewardedCompleteforFuel is registered once for each overload; the casts choose between them,
// since the bare member address would be ambiguous.
void Refill_Fuel::describe(eng::TypeBuilder& t) {
  t.field("Total_Amount_of_Fuel", &Refill_Fuel::Total_Amount_of_Fuel)
      .atLeast(0)
      .field("FuelBarImage", &Refill_Fuel::FuelBarImage)
      .field("kitDashboard", &Refill_Fuel::kitDashboard)
      .field("RewardedVideoForFuel", &Refill_Fuel::RewardedVideoForFuel)
      .field("FuelIsFilling_Panal", &Refill_Fuel::FuelIsFilling_Panal)
      .field("a", &Refill_Fuel::a)
      .op("BuyFuelThroughCash", &Refill_Fuel::BuyFuelThroughCash)
      .op("BuyFuelThroughRewardedVideo", &Refill_Fuel::BuyFuelThroughRewardedVideo)
      .op("OnRewardedCompleteforFuel",
          static_cast<void (Refill_Fuel::*)()>(&Refill_Fuel::OnRewardedCompleteforFuel))
      .op("OnRewardedCompleteforFuel",
          static_cast<void (Refill_Fuel::*)(Reward)>(&Refill_Fuel::OnRewardedCompleteforFuel))
      .op("fuelfillingpanaloff", &Refill_Fuel::fuelfillingpanaloff);
}

void Refill_Fuel::onCreate() {
  instance = this;
}

void Refill_Fuel::onStart() {
  // Draws the amount set in the scene, as the bar is otherwise redrawn only by setAmount.
  if (eng::Image* bar = FuelBarImage.get()) bar->setFillAmount(Total_Amount_of_Fuel);
}

bool Refill_Fuel::anyAdAvailable() {
  AdCalls& ads = adCalls();
  return ads.IsBestRewardedAvailable() || ads.IsBestRewardedInterstitialAvailable() ||
         ads.IsBestInterstitialAvailable();
}

void Refill_Fuel::onUpdate() {
  eng::SceneObject* button = RewardedVideoForFuel.get();
  if (!button) return;
  // Ads are asked about only at 0.4 or below. At 0.3 with no ad ready neither branch runs, so the
  // button keeps its present state.
  if (Total_Amount_of_Fuel > 0.4f)
    button->setActive(false);
  else if (anyAdAvailable())
    button->setActive(true);
}

void Refill_Fuel::setAmount(float amount) {
  Total_Amount_of_Fuel = amount;
  if (eng::Image* bar = FuelBarImage.get()) bar->setFillAmount(amount);
}

void Refill_Fuel::BuyFuelThroughCash() {
  // The spend is both the check and the payment: when it is refused, the gauge and the notice stay
  // untouched.
  if (!CoinBalance::spend(kFuelPrice)) return;
  Total_Amount_of_Fuel = 1;
  showObject(FuelIsFilling_Panal, true);
  setAmount(1);
  // The delayed call goes by name, so this text has to stay equal to the operation name given in
  // describe().
  invoke(eng::Name("fuelfillingpanaloff"), 4);
}

void Refill_Fuel::fuelfillingpanaloff() {
  showObject(FuelIsFilling_Panal, false);
}

void Refill_Fuel::BuyFuelThroughRewardedVideo() {
  if (!anyAdAvailable()) return;
  // The callbacks may come after this scene is gone: they hold a reference, never `this`.
  const eng::Ref<Refill_Fuel> self(this);
  adCalls().ShowBestTierRewarded(
      [self](Reward r) {
        // The reference is tested when the ad reports back, not when it is requested, because the
        // gauge may be destroyed in between.
        if (self) self->OnRewardedCompleteforFuel(r);
      },
      [self] {
        if (self) self->OnRewardedCompleteforFuel();
      },
      {});
}

void Refill_Fuel::OnRewardedCompleteforFuel() {
  setAmount(1);
}

// The reward's contents are ignored: whatever it carries, the gauge goes to full.
void Refill_Fuel::OnRewardedCompleteforFuel(Reward) {
  setAmount(1);
}
