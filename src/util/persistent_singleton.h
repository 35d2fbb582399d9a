#pragma once
// A base for a component type T of which one instance serves the whole run (a persistent
// service):
//
//   class SoundManager : public PersistentSingleton<SoundManager> { ... };
//
// When a T is created: if another T is registered as `instance`, this T's object is destroyed
// (at the end of the frame, with a log line that says so) and nothing else happens; otherwise this
// T becomes `instance` and its object (its root, when it is nested) survives scene loads. The first
// instance therefore wins. A T that overrides onCreate calls PersistentSingleton<T>::onCreate()
// first and can ask isInstance() whether it is the one that stays.
//
// The registration reads as none once the component is destroyed. Instance() returns it, or an
// active T in the loaded scenes, or a new T on a hidden object (util/singleton_lookup.h), which
// survives scene loads as every instance does.
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/log.h"
#include "util/singleton_lookup.h"

template <class T>
class PersistentSingleton : public eng::Component {
 public:
  static inline eng::Ref<T> instance;

  // The registered instance, else the one found or made; null only when no engine runs.
  static T* Instance() {
    if (T* t = instance.get()) return t;
    T* t = singleton_detail::findOrCreate<T>();
    if (t && !instance.get()) {
      instance = t;
      t->engine().dontDestroyOnLoad(&t->object());
    }
    return instance.get();
  }

  // This component is the registered instance (a duplicate is not).
  bool isInstance() const { return instance.get() == static_cast<const T*>(this); }

 protected:
  void onCreate() override {
    T* self = static_cast<T*>(this);
    if (T* first = instance.get(); first && first != self) {
      // Checked before the object is marked: marking moves the whole root of a nested duplicate
      // out of its scene, and the rest of that root would then outlive every scene load.
      eng::Log::info(type().name() + " on " + object().path() +
                     ": the first one stays, this copy removes itself");
      engine().destroy(&object());
      return;
    }
    instance = self;
    engine().dontDestroyOnLoad(&object());
  }
};
