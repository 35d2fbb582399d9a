// The gameplay core as a game library: its component types.
#include "platform/registries.h"

void registerCoreLibrary(eng::Registries& r) {
  (void)r;
}
