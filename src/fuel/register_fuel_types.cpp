/*
 * Adds the fuel component types to a type registry under their names, with a guard that makes
 * repeated calls harmless.
 */
#include "fuel/register_fuel_types.h"

#include "fuel/fuel_on_road.h"
#include "fuel/fuel_stations.h"
#include "fuel/fuel_system.h"
#include "fuel/gas_station_refil_panel.h"
#include "fuel/refill_fuel.h"
#include "fuel/refill_fuel_panal.h"
#include "fuel/tutorial_fuel_station.h"
#include "platform/core/type_registry.h"

void registerFuelTypes(eng::TypeRegistry& r) {
  // The "fuel" key marks this list as done in the registry, so a second call returns before adding
  // a type twice.
  if (!r.once("fuel")) return;
  r.add<FuelSystem>("FuelSystem");
  r.add<FuelStations>("FuelStations");
  r.add<TutorialFuelStation>("TutorialFuelStation");
  r.add<GasStationRefilPanel>("GasStationRefilPanel");
  r.add<Refill_Fuel>("Refill_Fuel");
  r.add<FuelOnRoad>("FuelOnRoad");
  r.add<RefillFuelPanal>("RefillFuelPanal");
}
