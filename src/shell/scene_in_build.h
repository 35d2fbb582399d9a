#pragma once
// Whether a scene is in the build list now. Menus ask before they offer a scene that other work
// adds later (the parking mode, the gangster mode, the garage): a button for a scene not built is
// shown disabled rather than leading to a refused load.
#include <string_view>

namespace eng {
class Engine;
}

bool sceneInBuild(eng::Engine& e, std::string_view name);
