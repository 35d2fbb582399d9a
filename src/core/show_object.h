#pragma once
// Shows or hides an optional scene object: nothing when it is missing (or gone), as every panel,
// button and effect the game switches is optional scene data. An eng::ObjectRef converts.
// Header-only, so the fuel library uses it too.
#include "platform/core/scene_object.h"

inline void showObject(eng::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
