#pragma once
// Calls an operation of the scene's game manager by name. The rate prompts hand the flow back to
// the gameplay scene's `GameManager` (LevelComplete, rateusClose) without this library depending
// on the gameplay code: the operation is looked up in the type registry, as a button binding is.
#include "platform/core/name.h"

namespace eng {
class Engine;
}

// Calls `op` (no argument) on the first active component of the type named "GameManager".
// False, with a warning in the log, when there is none or it has no such operation.
bool callGameManager(eng::Engine& e, eng::Name op);
