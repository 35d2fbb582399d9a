// The traffic and the people as a game library: its types; it adds no scenario verbs.
#include "ai/register_ai_types.h"
#include "platform/registries.h"

void registerAiLibrary(eng::Registries& r) {
  registerAiTypes(r.types);
}
