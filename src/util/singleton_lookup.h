#pragma once
// What both singleton bases do when nothing is registered: find a live component of the type in
// the loaded scenes, or make one on a hidden object.
//
// A hidden object is a root object of the active scene, named after the component's registered
// type and tagged "Hidden" (kHiddenTag). It carries only the component it was made for, so a
// front end has nothing of it to draw; a tool that lists or writes out scenes leaves objects with
// that tag out. It goes with its scene like any other object, unless its component makes it
// survive scene loads.
#include <string>
#include <typeinfo>

#include "platform/core/engine.h"

inline constexpr const char* kHiddenTag = "Hidden";

namespace singleton_detail {

// A new active root object in the running engine's active scene, named after the type and
// tagged hidden; null when no engine runs.
eng::SceneObject* createHiddenObject(const std::type_info& type);

// An active T in the loaded scenes (persistent objects included) whose object is not on its
// way out; null when there is none or no engine runs.
template <class T>
T* findLive() {
  eng::Engine* e = eng::Engine::current();
  if (!e) return nullptr;
  for (T* t : e->findComponents<T>(false))
    if (!t->object().isPendingDestroy()) return t;
  return nullptr;
}

// findLive, or a T added to a new hidden object.
template <class T>
T* findOrCreate() {
  if (T* t = findLive<T>()) return t;
  eng::SceneObject* o = createHiddenObject(typeid(T));
  return o ? o->addComponent<T>() : nullptr;
}

}  // namespace singleton_detail
