// The levels as a game library: its types; it adds no scenario verbs.
#include "levels/register_levels_types.h"
#include "platform/registries.h"

void registerLevelsLibrary(eng::Registries& r) {
  registerLevelsTypes(r.types);
}
