#include "platform/physics/trigger_volume.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace eng {

namespace {

// What moves with a collider: its body's object, or its own.
SceneObject& moverOf(Collider& c) {
  Rigidbody* rb = c.attachedRigidbody();
  return rb ? rb->object() : c.object();
}

// Whether some receiver of the binding takes a collider rather than an object.
bool wantsCollider(const OpBinding& b) {
  SceneObject* t = b.target.get();
  if (!t) return false;
  for (Component* c : t->components())
    if ((b.component.empty() || c->type().name() == b.component) &&
        c->type().findOp(b.op, &typeid(Collider*)))
      return true;
  return false;
}

}  // namespace

void TriggerVolume::describe(TypeBuilder& t) {
  t.field("filterTag", &TriggerVolume::filterTag)
      .field("onEnter", &TriggerVolume::onEnter)
      .field("onStay", &TriggerVolume::onStay)
      .field("onExit", &TriggerVolume::onExit)
      // What happened so far: shown to scripts, never written in data or taken by a copy.
      .state("enterCount", &TriggerVolume::enterCount)
      .state("stayCount", &TriggerVolume::stayCount)
      .state("exitCount", &TriggerVolume::exitCount)
      .state("inside", &TriggerVolume::inside)
      .state("lastEntered", &TriggerVolume::lastEntered)
      .state("lastExited", &TriggerVolume::lastExited);
}

bool TriggerVolume::contains(const SceneObject& o) const {
  for (const Occupant& x : occupants_)
    if (x.object.get() == &o) return true;
  return false;
}

// A trigger on the other side means this object's solid collider entered someone else's trigger:
// not an event of this volume.
bool TriggerVolume::counts(const Collider& other) const {
  if (other.isTrigger()) return false;
  if (filterTag.empty()) return true;
  if (other.object().compareTag(filterTag)) return true;
  const Rigidbody* rb = other.attachedRigidbody();
  return rb && rb->object().compareTag(filterTag);
}

TriggerVolume::Occupant* TriggerVolume::find(const SceneObject* who) {
  for (Occupant& x : occupants_)
    if (x.object.get() == who) return &x;
  return nullptr;
}

void TriggerVolume::onTriggerEnter(Collider& other) {
  if (!counts(other)) return;
  SceneObject& who = moverOf(other);
  const double now = engine().time().fixedTime();
  if (Occupant* x = find(&who)) {
    // Another collider of something already inside.
    if (std::find(x->colliders.begin(), x->colliders.end(), Ref<Collider>(&other)) ==
        x->colliders.end())
      x->colliders.emplace_back(&other);
    x->seenAt = now;
    return;
  }
  enter(who, other, now);
}

void TriggerVolume::onTriggerStay(Collider& other) {
  if (!counts(other)) return;
  SceneObject& who = moverOf(other);
  const double now = engine().time().fixedTime();
  Occupant* x = find(&who);
  if (!x) {
    // Inside already when this volume began to listen.
    enter(who, other, now);
    return;
  }
  if (std::find(x->colliders.begin(), x->colliders.end(), Ref<Collider>(&other)) ==
      x->colliders.end())
    x->colliders.emplace_back(&other);
  x->seenAt = now;
  if (x->stayedAt == now) return;  // once per object per step, however many colliders it has in
  x->stayedAt = now;
  ++stayCount;
  fire(onStay, who, other, nullptr);
}

void TriggerVolume::onTriggerExit(Collider& other) {
  if (other.isTrigger()) return;
  // Found by membership, not by tag: a tag changed inside still lets the object out.
  for (size_t i = 0; i < occupants_.size(); ++i) {
    Occupant& x = occupants_[i];
    auto it = std::find(x.colliders.begin(), x.colliders.end(), Ref<Collider>(&other));
    if (it == x.colliders.end()) continue;
    x.colliders.erase(it);
    if (!x.colliders.empty()) return;
    SceneObject* who = x.object.get();
    occupants_.erase(occupants_.begin() + static_cast<std::ptrdiff_t>(i));
    refreshInside();
    if (!who) return;
    ++exitCount;
    lastExited = who;
    fire(onExit, *who, other, "left");
    return;
  }
}

void TriggerVolume::enter(SceneObject& who, Collider& by, double now) {
  Occupant x;
  x.object = &who;
  x.colliders.emplace_back(&by);
  x.seenAt = now;
  x.stayedAt = now;  // no stay on the step it came in
  occupants_.push_back(std::move(x));
  refreshInside();
  ++enterCount;
  lastEntered = &who;
  fire(onEnter, who, by, "entered");
}

// Every object still inside hears a stay each step: one that heard nothing in the last step
// had its pairs ended without an exit (a collider disabled or destroyed, this volume's trigger
// switched off) and is no longer inside.
void TriggerVolume::onFixedUpdate() {
  const double last = lastFixed_;
  lastFixed_ = engine().time().fixedTime();
  const auto stale = [&](Occupant& x) {
    x.colliders.erase(std::remove_if(x.colliders.begin(), x.colliders.end(),
                                     [](const Ref<Collider>& c) {
                                       const Collider* col = c.get();
                                       return !col || !col->isActiveAndEnabled();
                                     }),
                      x.colliders.end());
    return x.colliders.empty() || !x.object || x.seenAt < last;
  };
  const size_t before = occupants_.size();
  occupants_.erase(std::remove_if(occupants_.begin(), occupants_.end(), stale), occupants_.end());
  if (occupants_.size() != before) refreshInside();
}

void TriggerVolume::onDisable() {
  occupants_.clear();
  refreshInside();
  lastFixed_ = -1;
}

void TriggerVolume::refreshInside() {
  inside = static_cast<int>(occupants_.size());
}

void TriggerVolume::fire(const std::vector<OpBinding>& bindings, SceneObject& who, Collider& by,
                         const char* event) {
  if (event)
    Log::info("TriggerVolume \"" + object().path() + "\": \"" + who.name() + "\" " + event);
  // A bound operation may disable or destroy this volume or the object: check after each call,
  // and call with a copy of the list so rebinding meanwhile does not disturb this event.
  const Ref<TriggerVolume> self(this);
  const ObjectRef whoRef(&who);
  const Ref<Collider> byRef(&by);
  const std::vector<OpBinding> list = bindings;
  for (const OpBinding& b : list) {
    SceneObject* w = whoRef.get();
    Collider* c = byRef.get();
    bool received = false;
    if (c && wantsCollider(b))
      received = b.invoke(Arg::of(c));
    else if (w)
      received = b.invoke(Arg::of(w));
    else
      received = b.invoke();
    if (!self) return;
    if (!received)
      Log::warning("TriggerVolume \"" + object().path() + "\": bound operation \"" + b.op.str() +
                   "\" found no receiver");
  }
}

}  // namespace eng
