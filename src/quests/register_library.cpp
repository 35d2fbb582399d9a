// The quests as a game library: its types; it adds no scenario verbs.
#include "platform/registries.h"
#include "quests/register_quests_types.h"

void registerQuestsLibrary(eng::Registries& r) {
  registerQuestsTypes(r.types);
}
