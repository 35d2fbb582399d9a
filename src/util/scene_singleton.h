#pragma once
// A base for a component type T of which one instance serves its scene:
//
//   class GameUI : public SceneSingleton<GameUI> { ... };
//   GameUI* ui = GameUI::Instance();
//
// The latest T created becomes `_instance` (a T that overrides onCreate calls
// SceneSingleton<T>::onCreate() first). The registration reads as none once that component is
// destroyed, and Instance() then looks again: an active T in the loaded scenes, or failing that a
// new T on a hidden object (util/singleton_lookup.h), which becomes the instance.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "util/singleton_lookup.h"

template <class T>
class SceneSingleton : public eng::Component {
 public:
  static inline eng::Ref<T> _instance;

  // The registered instance, else the one found or made; null only when no engine runs.
  static T* Instance() {
    if (T* t = _instance.get()) return t;
    T* t = singleton_detail::findOrCreate<T>();
    _instance = t;
    return t;
  }

 protected:
  void onCreate() override { _instance = static_cast<T*>(this); }
};
