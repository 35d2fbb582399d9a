// The garage and economy code as a game library: its types; it adds no scenario verbs.
#include "garage/register_garage_types.h"
#include "platform/registries.h"

void registerGarageLibrary(eng::Registries& r) {
  registerGarageTypes(r.types);
}
