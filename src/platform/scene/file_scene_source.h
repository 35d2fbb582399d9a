#pragma once
// Scenes read from a folder of data files: `build.json` lists them in build order, each scene
// is one file, and templates with a file of their own live in `templates/`.
#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace eng {

// Reads the build list at once, and adds the folder's audio clips (audio/clips.json, see
// media/clip_catalogue.h) to AudioClips; throws DataError when either is broken or the build list
// is missing.
std::unique_ptr<SceneSource> makeFileSceneSource(std::string scenesFolder);

}  // namespace eng
