// The character code as a game library: its types; it adds no scenario verbs.
#include "character/register_character_types.h"
#include "platform/registries.h"

void registerCharacterLibrary(eng::Registries& r) {
  registerCharacterTypes(r.types);
}
