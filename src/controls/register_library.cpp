// The player's controls as a game library: the game's actions with their default bindings,
// declared for the process, and the controls panel.
#include "controls/game_controls.h"
#include "controls/register_controls_types.h"
#include "platform/registries.h"

void registerControlsLibrary(eng::Registries& r) {
  declareGameControls();
  registerControlsTypes(r.types);
}
