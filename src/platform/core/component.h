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
//
// Components are made through makeComponent<T> (addComponent and the type registry do): it makes
// a final subclass of T that lets the engine run a whole run of same-typed components' per-frame
// hook in one direct, inlinable loop instead of one virtual call each. Nothing else about T
// changes; a final T (or one whose hooks are private) is made as is and called virtually.
// It also records which trigger and collision hooks T overrides: the physics layer follows
// contact pairs only for objects that have a component listening to them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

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

// Runs one per-frame hook for list[begin, end): components of one concrete type, or null (left
// by one unscheduled meanwhile). The list is read at each entry: a hook may unschedule others.
using HookRunner = void (*)(const std::vector<Component*>& list, size_t begin, size_t end);
struct HookRunners {
  HookRunner update = nullptr, fixed = nullptr, late = nullptr;  // null: call virtually
};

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
  // could not be told (a final class, a private override) counts as overriding them.
  bool overridesCollisionHooks() const { return (eventHooks_ & kCollisionHooks) != 0; }
  bool overridesTriggerHooks() const { return (eventHooks_ & kTriggerHooks) != 0; }
  // The stay hooks alone: pairs that last are reported every fixed step, and a type that only
  // hears entries and exits need not be called for each of them.
  bool overridesCollisionStay() const { return (eventHooks_ & kCollisionStayHook) != 0; }
  bool overridesTriggerStay() const { return (eventHooks_ & kTriggerStayHook) != 0; }
  static constexpr uint8_t kCollisionHooks = 1, kTriggerHooks = 2, kCollisionStayHook = 4,
                           kTriggerStayHook = 8;
  static constexpr uint8_t kAllEventHooks = 15;
  // Enabled, created, and the object is active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }

  // Sequences owned by this component. The task reads the sequence's result once it has ended
  // and can be awaited by another sequence (sequence.h); it converts to a SequenceHandle.
  template <class T>
  SequenceTask<T> startSequence(Sequence<T> s) {
    auto h = s.release();
    auto state = std::make_shared<SequenceState<T>>();
    h.promise().state = state;
    return SequenceTask<T>(startErased(h, h.promise()), std::move(state));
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
  // The direct runners of this component's concrete type; see makeComponent.
  virtual const HookRunners* hookRunners() const { return nullptr; }
  template <class T, class... Args>
  friend std::unique_ptr<T> makeComponent(Args&&... args);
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
  uint8_t eventHooks_ = kAllEventHooks;  // overridden, as far as known
  // Positions in the engine's per-phase lists, -1 when absent.
  int updateSlot_ = -1, fixedSlot_ = -1, lateSlot_ = -1;
};

namespace detail {

template <class T>
class MadeComponent final : public T {
 public:
  using T::T;

 private:
  // Named through this class the hooks are reachable even when T declares them protected; the
  // qualified call is direct because this class is final.
  static constexpr bool reachUpdate() {
    return requires(MadeComponent * m) {
      m->T::onUpdate();
    };
  }
  static constexpr bool reachFixed() {
    return requires(MadeComponent * m) {
      m->T::onFixedUpdate();
    };
  }
  static constexpr bool reachLate() {
    return requires(MadeComponent * m) {
      m->T::onLateUpdate();
    };
  }
  static void update(const std::vector<Component*>& l, size_t b, size_t e) {
    if constexpr (reachUpdate())
      for (size_t i = b; i < e; ++i)
        if (Component* c = l[i]) static_cast<MadeComponent*>(c)->T::onUpdate();
  }
  static void fixed(const std::vector<Component*>& l, size_t b, size_t e) {
    if constexpr (reachFixed())
      for (size_t i = b; i < e; ++i) {
        if (i + 8 < e) __builtin_prefetch(l[i + 8]);
        if (Component* c = l[i]) static_cast<MadeComponent*>(c)->T::onFixedUpdate();
      }
  }
  static void late(const std::vector<Component*>& l, size_t b, size_t e) {
    if constexpr (reachLate())
      for (size_t i = b; i < e; ++i)
        if (Component* c = l[i]) static_cast<MadeComponent*>(c)->T::onLateUpdate();
  }
  const HookRunners* hookRunners() const override {
    static constexpr HookRunners r{reachUpdate() ? &update : nullptr,
                                   reachFixed() ? &fixed : nullptr, reachLate() ? &late : nullptr};
    return &r;
  }
};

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
      if (!std::is_same_v<decltype(&EventHookProbe::onCollisionStay), CollisionHook>)
        m |= Component::kCollisionStayHook;
    } else {
      m |= Component::kCollisionHooks | Component::kCollisionStayHook;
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
      if (!std::is_same_v<decltype(&EventHookProbe::onTriggerStay), TriggerHook>)
        m |= Component::kTriggerStayHook;
    } else {
      m |= Component::kTriggerHooks | Component::kTriggerStayHook;
    }
    return m;
  }
};

template <class T>
constexpr uint8_t eventHooksOf() {
  if constexpr (std::is_final_v<T>)
    return Component::kAllEventHooks;
  else
    return EventHookProbe<T>::mask();
}

}  // namespace detail

// A new component of type T (see the top of this file).
template <class T, class... Args>
std::unique_ptr<T> makeComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  std::unique_ptr<T> c;
  if constexpr (std::is_final_v<T>)
    c = std::make_unique<T>(std::forward<Args>(args)...);
  else
    c = std::make_unique<detail::MadeComponent<T>>(std::forward<Args>(args)...);
  static_cast<Component&>(*c).eventHooks_ = detail::eventHooksOf<T>();
  return c;
}

}  // namespace eng
