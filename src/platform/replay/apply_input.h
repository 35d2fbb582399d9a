#pragma once
// Gives an engine an input again as it first came: through the same calls of the input model,
// the UI pointer, the ad service or the scene loader, so a replayed input reaches the game by the
// road the recorded one took (and is told to a tap of its own, when there is one).
#include "platform/input/input_event.h"

namespace eng {

class Engine;

// A scene that does not load throws, as Engine::loadSceneNow does. The window's focus changes
// nothing here: a front end runs no frames while in the background, and those are not recorded.
void applyInput(Engine& e, const InputEvent& in);

}  // namespace eng
