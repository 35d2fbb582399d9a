#pragma once
// The first-instance rule of the game's persistent services: the first one created registers in
// its static field and its object survives scene loads; a later duplicate (its scene loaded
// again) destroys its own object and leaves the first one's state alone.
//
//   void OrvalleDataManager::onCreate() {
//     if (!keepFirstInstance(this, Instance)) return;
//     ...
//   }
//
// The duplicate's object goes at the end of the frame; until then it is still updated, so its
// hooks ask isFirstInstance() before they act.
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/log.h"

// True when `self` is (now) the registered instance; false when it is a duplicate, whose object
// has been destroyed.
template <class T>
bool keepFirstInstance(T* self, eng::Ref<T>& instance) {
  if (T* first = instance.get(); first && first != self) {
    // Destroyed before it is marked: marking would move the duplicate's whole root out of its
    // scene, and the rest of that root would then outlive every scene load.
    eng::Log::info(self->type().name() + " on " + self->object().path() +
                   ": the first one stays, this copy removes itself");
    self->engine().destroy(&self->object());
    return false;
  }
  instance = self;
  self->engine().dontDestroyOnLoad(&self->object());
  return true;
}

template <class T>
bool isFirstInstance(const T* self, const eng::Ref<T>& instance) {
  return instance.get() == self;
}
