#pragma once
// Shows or hides an optional scene object: nothing when it is missing (or gone), as every panel,
// button and effect the game switches is optional scene data. An eng::ObjectRef converts, and so
// does a reference to a component, whose object is switched (a panel's image, a button).
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

inline void showObject(eng::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

inline void showObject(const eng::Component* c, bool on) {
  if (c) c->object().setActive(on);
}
