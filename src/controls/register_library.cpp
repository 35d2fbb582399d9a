// The player's controls as a game library: the game's actions with their default bindings,
// declared for the process, the vehicle cameras' framing taken from the player's saved choice,
// and the controls panel.
#include "controls/camera_choice.h"
#include "controls/game_controls.h"
#include "controls/register_controls_types.h"
#include "controls/touch_choice.h"
#include "platform/registries.h"
#include "platform/vehicles/mobile_controls.h"

void registerControlsLibrary(eng::Registries& r) {
  declareGameControls();
  eng::VehicleCamera::setFramingSource(&savedCameraFraming);
  eng::MobileControls::source() = &applySavedTouchChoices;
  registerControlsTypes(r.types);
}
