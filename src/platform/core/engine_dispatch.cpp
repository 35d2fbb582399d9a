// Trigger and collision events and named messages, delivered to components.
#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/data.h"
#include "platform/core/log.h"
#include "platform/core/sequence_scheduler.h"
#include "platform/core/tally.h"
#include "platform/core/type_registry.h"
#include "platform/core/vector_util.h"

namespace eng {

// ---- dispatch
// ----------------------------------------------------------------------------------------

namespace {
template <class Fn>
void eachLive(SceneObject& to, const Fn& fn) {
  // Index loop, re-reading the list: a handler may add components (destruction is deferred, so
  // none goes away), and copying the list would cost an allocation per event.
  // A handler may even destroy the object at once: the reference notices.
  const ObjectRef alive(&to);
  for (size_t i = 0;; ++i) {
    SceneObject* o = alive.get();
    if (!o || o->isDestroying() || o->isPendingDestroy() || i >= o->components().size()) return;
    Component* c = o->components()[i];
    if (c->isActiveAndEnabled()) fn(c);
  }
}
}  // namespace

// The hooks are protected; the engine is their only caller. These helpers reach them through a
// derived accessor so systems outside the core can deliver events.
struct HookAccess : Component {
  static void triggerEnter(Component* c, Collider& o) { (c->*(&HookAccess::onTriggerEnter))(o); }
  static void triggerStay(Component* c, Collider& o) { (c->*(&HookAccess::onTriggerStay))(o); }
  static void triggerExit(Component* c, Collider& o) { (c->*(&HookAccess::onTriggerExit))(o); }
  static void collisionEnter(Component* c, const Collision& o) {
    (c->*(&HookAccess::onCollisionEnter))(o);
  }
  static void collisionStay(Component* c, const Collision& o) {
    (c->*(&HookAccess::onCollisionStay))(o);
  }
  static void collisionExit(Component* c, const Collision& o) {
    (c->*(&HookAccess::onCollisionExit))(o);
  }
};

void Engine::sendTriggerEnter(SceneObject& to, Collider& other) {
  eachLive(to, [&](Component* c) { HookAccess::triggerEnter(c, other); });
}
void Engine::sendTriggerStay(SceneObject& to, Collider& other) {
  eachLive(to, [&](Component* c) {
    if (!c->noTriggerStay_) HookAccess::triggerStay(c, other);
  });
}
void Engine::sendTriggerExit(SceneObject& to, Collider& other) {
  eachLive(to, [&](Component* c) { HookAccess::triggerExit(c, other); });
}
void Engine::sendCollisionEnter(SceneObject& to, const Collision& col) {
  eachLive(to, [&](Component* c) { HookAccess::collisionEnter(c, col); });
}
void Engine::sendCollisionStay(SceneObject& to, const Collision& col) {
  eachLive(to, [&](Component* c) {
    if (!c->noCollisionStay_) HookAccess::collisionStay(c, col);
  });
}
void Engine::sendCollisionExit(SceneObject& to, const Collision& col) {
  eachLive(to, [&](Component* c) { HookAccess::collisionExit(c, col); });
}

namespace {
bool deliver(SceneObject& to, Name op, Arg arg) {
  bool received = false;
  // A receiver may add components, or destroy the object at once: re-check it each time.
  const ObjectRef alive(&to);
  for (size_t i = 0;; ++i) {
    SceneObject* o = alive.get();
    if (!o || o->isDestroying() || i >= o->components().size()) break;
    Component* c = o->components()[i];
    const OpInfo* info = c->type().findOp(op, arg.type());
    // A receiver that takes no argument still hears a message sent with one.
    if (!info && !arg.empty()) info = c->type().findOp(op, nullptr);
    if (!info) continue;
    received = true;
    info->call(c, info->argType ? arg.ptr() : nullptr);
  }
  return received;
}

bool deliverTree(SceneObject& x, Name op, Arg arg) {
  if (!x.activeInHierarchy()) return false;
  const ObjectRef alive(&x);
  bool received = deliver(x, op, arg);
  for (size_t i = 0;; ++i) {
    SceneObject* o = alive.get();
    if (!o || i >= o->children().size()) break;
    received |= deliverTree(*o->children()[i], op, arg);
  }
  return received;
}
}  // namespace

// Every send counts for a watcher, heard or not: the toolkit's messages are sent "receiver
// optional", and that they were sent is what a scenario asks.
bool Engine::sendMessage(SceneObject& to, Name op, Arg arg, SendOptions o) {
  Tally::record("message", op.text());
  // Inactive objects hear no messages.
  const bool received = to.activeInHierarchy() && deliver(to, op, arg);
  if (!received && o == SendOptions::RequireReceiver)
    Log::error("SendMessage " + std::string(op.text()) + " has no receiver!");
  return received;
}

bool Engine::broadcastMessage(SceneObject& to, Name op, Arg arg, SendOptions o) {
  Tally::record("message", op.text());
  // Recursive rather than with a work list: messages are frequent and trees are shallow.
  const bool received = deliverTree(to, op, arg);
  if (!received && o == SendOptions::RequireReceiver)
    Log::error("BroadcastMessage " + std::string(op.text()) + " has no receiver!");
  return received;
}

}  // namespace eng
