#pragma once
// Scenes read from a folder of data files: `build.json` lists them in build order, each scene
// is one file, and templates with a file of their own live in `templates/`.
#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace eng {

// Reads the build list at once; throws DataError when it is missing or broken.
std::unique_ptr<SceneSource> makeFileSceneSource(std::string scenesFolder);

}  // namespace eng
