// The base floor as a game library: what every game library shares (the seams, the saved keys,
// the scene names, the game's events) is declarations and adds no component type or verb.
#include "platform/registries.h"

void registerBaseLibrary(eng::Registries&) {}
