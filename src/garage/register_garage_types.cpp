/*
 * Enters the garage and economy components in the type registry, each under a string equal to its
 * class name. When the registry's check for the key "garage" answers false, the call returns
 * before adding anything.
 */
#include "garage/register_garage_types.h"

#include "garage/car_loader.h"
#include "garage/car_rotate.h"
#include "garage/car_select.h"
#include "garage/coin_collect.h"
#include "garage/coins_rewarded_handler.h"
#include "garage/color_loader.h"
#include "garage/currency_updater.h"
#include "garage/garage.h"
#include "garage/garage_container.h"
#include "garage/presistant_data_manager.h"
#include "garage/read_total_coins.h"
#include "garage/reward_panel.h"
#include "garage/reward_progression.h"
#include "platform/core/type_registry.h"

void registerGarageTypes(eng::TypeRegistry& r) {
  if (!r.once("garage")) return;
  // These strings are spelled exactly like the classes, and whatever looks a type up by name
  // depends on that spelling.
  r.add<PresistantDataManager>("PresistantDataManager");
  r.add<Garage>("Garage");
  r.add<CarSelect>("CarSelect");
  r.add<CarLoader>("CarLoader");
  r.add<CarRotate>("CarRotate");
  r.add<ColorLoader>("ColorLoader");
  r.add<GarageContainer>("GarageContainer");
  r.add<CurrencyUpdater>("CurrencyUpdater");
  r.add<ReadTotalCoins>("ReadTotalCoins");
  r.add<CoinCollect>("CoinCollect");
  r.add<CoinsRewardedHandler>("CoinsRewardedHandler");
  r.add<RewardPanel>("RewardPanel");
  r.add<RewardProgression>("RewardProgression");
}
