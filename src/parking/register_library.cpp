// The parking mode as a game library: its types; it adds no scenario verbs.
#include "parking/register_parking_types.h"
#include "platform/registries.h"

void registerParkingLibrary(eng::Registries& r) {
  registerParkingTypes(r.types);
}
