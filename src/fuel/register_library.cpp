// Fuel as a game library: tanks, gas stations, the simple gauge and its pick-ups.
#include "fuel/register_fuel_types.h"
#include "platform/registries.h"

void registerFuelLibrary(eng::Registries& r) {
  registerFuelTypes(r.types);
}
