/*
 * Looks the name up in the engine's scene source; without a source the answer is no.
 */
#include "shell/scene_in_build.h"

#include <string>

#include "platform/core/engine.h"

bool sceneInBuild(eng::Engine& e, std::string_view name) {
  const eng::SceneSource* source = e.sceneSource();
  return source && source->buildIndexOf(std::string(name)) >= 0;
}
