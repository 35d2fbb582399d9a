#pragma once
// Components of a component's own scene object.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "util/scene_object_extensions.h"

struct ComponentExtensions {
  // A new T on the component's object.
  template <class T>
  static T* AddComponent(const eng::Component& c) {
    return c.object().addComponent<T>();
  }
  // The object's first T, or a new one.
  template <class T>
  static T* GetOrAddComponent(const eng::Component& c) {
    return SceneObjectExtensions::GetOrAddComponent<T>(c.object());
  }
  template <class T>
  static bool HasComponent(const eng::Component& c) {
    return SceneObjectExtensions::HasComponent<T>(c.object());
  }
};
