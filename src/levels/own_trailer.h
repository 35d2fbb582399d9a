#pragma once
// A vehicle's own trailer: its first child tagged "Trailer" (the one a hook checkpoint shows), or
// null when it has none.
#include "platform/core/scene_object.h"

inline eng::SceneObject* ownTrailer(const eng::SceneObject& vehicle) {
  for (eng::SceneObject* child : vehicle.children())
    if (child->compareTag("Trailer")) return child;
  return nullptr;
}
