#pragma once
// The game's actions as the player binds them: driving and steering on the axes the vehicle kits
// read ("Vertical", "Horizontal"), the rest held as keys of their own names, which the kits and
// the HUD read ("Handbrake", "GetInOut", "Horn", "Headlights", "Camera", "LookBack"), and the
// pause on the back key. The defaults are the desktop's keys and gamepad buttons as they always
// were; the player's changes are kept in kControlsFile in the data folder.
#include "platform/input/binding_map.h"

inline constexpr const char* kControlsFile = "controls.txt";

eng::BindingMap gameControls();
// Declares them for the process (eng::InputBindings::declareApp).
void declareGameControls();
