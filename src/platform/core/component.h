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
#include <string_view>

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
  // Positions in the engine's per-phase lists, -1 when absent.
  int updateSlot_ = -1, fixedSlot_ = -1, lateSlot_ = -1;
};

}  // namespace eng
