// The utilities as a game library: their types; they add no scenario verbs.
#include "platform/registries.h"
#include "util/register_util_types.h"

void registerUtilLibrary(eng::Registries& r) {
  registerUtilTypes(r.types);
}
