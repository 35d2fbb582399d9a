// The gameplay core as a game library: the game manager, the driving bridge, the cameras and the
// HUD.
#include "core/register_core_types.h"
#include "platform/registries.h"

void registerCoreLibrary(eng::Registries& r) {
  registerCoreTypes(r.types);
}
