#pragma once
// The base of every component.
//
// Lifecycle, as the engine calls it (all on the main thread):
//   onCreate     once, when the object is first active in the hierarchy (at once if it already is;
//                after every object of a loaded scene or copied template exists)
//   onEnable     after onCreate, and each time the component becomes enabled and active again
//   onStart      once, before the first fixed step or frame update the component takes part in,
//                and only while it is enabled
//   onFixedUpdate / physics / onTrigger* / onCollision*   per fixed step, while enabled
//   onUpdate, then sequences and delayed calls, then onLateUpdate   per frame, while enabled
//   onDisable    when the component is disabled or its object leaves active-in-hierarchy
//   onDestroy    once, at the end of the frame it was destroyed in (after onDisable), only if
//                onCreate ran
// Children are activated after their parent and destroyed before it.
//
// Only components that override onUpdate, onFixedUpdate or onLateUpdate are scheduled for them:
// the base versions unschedule themselves on the first call. Never call them from an override.
// Which trigger and collision hooks a type overrides is known from the type itself wherever the
// component is made (addComponent<T>, or a registered type by name): the physics layer follows
// contact pairs only for objects that have a component listening to them.
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/core/handle.h"
#include "platform/core/name.h"
#include "platform/core/sequence.h"
#include "platform/core/type_registry.h"

namespace eng {

class SceneObject;
class Transform;
class Engine;
class Collider;
struct Collision;

enum class SendOptions { RequireReceiver, DontRequireReceiver };

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;
  const TypeInfo& type() const { return *type_; }
  Handle handle() const { return handle_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Whether this component's type overrides any collision hook, any trigger hook. A type that
  // could not be told (a final class) counts as overriding all of them.
  bool overridesCollisionHooks() const { return (eventHooks_ & kCollisionHooks) != 0; }
  bool overridesTriggerHooks() const { return (eventHooks_ & kTriggerHooks) != 0; }
  static constexpr uint8_t kCollisionHooks = 1, kTriggerHooks = 2;
  // Enabled, created, and the object is active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }

  // Sequences owned by this component.
  template <class T>
  SequenceHandle startSequence(Sequence<T> s) {
    auto h = s.release();
    return startErased(h, h.promise());
  }
  void stopSequence(SequenceHandle h);
  void stopAllSequences();
  bool isRunning(SequenceHandle h) const;

  // Delayed call of one of this component's argument-less operations after game seconds.
  void invoke(Name op, float seconds);
  void invokeRepeating(Name op, float seconds, float rate);
  void cancelInvoke(Name op);
  void cancelInvoke();
  bool isInvoking(Name op) const;

  // Named messages to this component's object (and, broadcast, its descendants).
  void sendMessage(Name op, Arg arg = {}, SendOptions o = SendOptions::RequireReceiver) const;
  void broadcastMessage(Name op, Arg arg = {}, SendOptions o = SendOptions::RequireReceiver) const;

 protected:
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onUpdate();
  virtual void onFixedUpdate();
  virtual void onLateUpdate();
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&);
  virtual void onTriggerExit(Collider&) {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&);
  virtual void onCollisionExit(const Collision&) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class Engine;
  friend class SceneObject;
  template <class T>
  friend void stampEventHooks(T& c);
  SequenceHandle startErased(std::coroutine_handle<> h, SequencePromiseBase& p);

  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  Handle handle_;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // onEnable ran and onDisable has not
  bool destroyed_ = false;
  bool pendingStart_ = false;
  // Hooks found not overridden (set by the base versions on their first call).
  bool noUpdate_ = false, noFixed_ = false, noLate_ = false;
  bool noTriggerStay_ = false, noCollisionStay_ = false;
  uint8_t eventHooks_ = kCollisionHooks | kTriggerHooks;  // overridden, as far as known
  // Positions in the engine's per-phase lists, -1 when absent.
  int updateSlot_ = -1, fixedSlot_ = -1, lateSlot_ = -1;
};

namespace detail {

// Tells at compile time which event hooks T overrides: &Probe::hook names the class that last
// declared the hook, which is Component exactly when no class between overrides it. An override
// the probe cannot see (private, or hidden behind an overload) counts as an override.
template <class T>
struct EventHookProbe : T {
  static constexpr uint8_t mask() {
    using CollisionHook = void (Component::*)(const Collision&);
    using TriggerHook = void (Component::*)(Collider&);
    uint8_t m = 0;
    if constexpr (requires {
                    &EventHookProbe::onCollisionEnter;
                    &EventHookProbe::onCollisionStay;
                    &EventHookProbe::onCollisionExit;
                  }) {
      if (!std::is_same_v<decltype(&EventHookProbe::onCollisionEnter), CollisionHook> ||
          !std::is_same_v<decltype(&EventHookProbe::onCollisionStay), CollisionHook> ||
          !std::is_same_v<decltype(&EventHookProbe::onCollisionExit), CollisionHook>)
        m |= Component::kCollisionHooks;
    } else {
      m |= Component::kCollisionHooks;
    }
    if constexpr (requires {
                    &EventHookProbe::onTriggerEnter;
                    &EventHookProbe::onTriggerStay;
                    &EventHookProbe::onTriggerExit;
                  }) {
      if (!std::is_same_v<decltype(&EventHookProbe::onTriggerEnter), TriggerHook> ||
          !std::is_same_v<decltype(&EventHookProbe::onTriggerStay), TriggerHook> ||
          !std::is_same_v<decltype(&EventHookProbe::onTriggerExit), TriggerHook>)
        m |= Component::kTriggerHooks;
    } else {
      m |= Component::kTriggerHooks;
    }
    return m;
  }
};

template <class T>
constexpr uint8_t eventHooksOf() {
  if constexpr (std::is_final_v<T>)
    return Component::kCollisionHooks | Component::kTriggerHooks;
  else
    return EventHookProbe<T>::mask();
}

}  // namespace detail

// Records on a new component which event hooks its type overrides; called where components are
// made from their type.
template <class T>
void stampEventHooks(T& c) {
  static_cast<Component&>(c).eventHooks_ = detail::eventHooksOf<T>();
}

}  // namespace eng
