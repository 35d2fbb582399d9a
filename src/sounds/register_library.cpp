// The game's bundled sounds as a game library: their clips; no types, no scenario verbs.
#include "platform/registries.h"
#include "sounds/bundled_sounds.h"

void registerSoundsLibrary(eng::Registries&) {
  sounds::registerBundledClips();
}
