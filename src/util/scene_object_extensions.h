#pragma once
// Components of a scene object.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

struct SceneObjectExtensions {
  // The object's first T, or a new one.
  template <class T>
  static T* GetOrAddComponent(eng::SceneObject& o) {
    if (T* t = o.getComponent<T>()) return t;
    return o.addComponent<T>();
  }
  template <class T>
  static bool HasComponent(const eng::SceneObject& o) {
    return o.getComponent<T>() != nullptr;
  }
};
