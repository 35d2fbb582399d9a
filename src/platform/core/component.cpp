/*
 * Connects a component to the engine that drives it: enabling, per-frame scheduling, sequences,
 * delayed calls and messages are all passed on, with this component or its object as the subject.
 * The engine is reached through object_, so most calls here need a component already attached to
 * an object. setEnabled() and startErased() test for that themselves.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence_scheduler.h"

namespace eng {

Component::~Component() {
  if (handle_.generation) HandleTable::release(handle_);
}

Transform& Component::transform() const {
  return object_->transform();
}
Engine& Component::engine() const {
  return object_->engine();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before creation, after destruction or under an inactive object only the flag changes, and the
  // engine is not called.
  if (!object_ || destroyed_ || !created_ || !object_->activeInHierarchy()) return;
  if (on)
    engine().enableComponent(this);
  else
    engine().disableComponent(this, false);
}

// The base hooks unschedule the component the first time they are called: a type that does not
// override them costs nothing per frame after that.
void Component::onUpdate() {
  noUpdate_ = true;
  engine().unscheduleOne(this, &Component::updateSlot_);
}
void Component::onFixedUpdate() {
  noFixed_ = true;
  engine().unscheduleOne(this, &Component::fixedSlot_);
}
void Component::onLateUpdate() {
  noLate_ = true;
  engine().unscheduleOne(this, &Component::lateSlot_);
}
void Component::onTriggerStay(Collider&) {
  // Stay hooks have no per-phase slot to give up, so the flag is all there is to record.
  noTriggerStay_ = true;
}
void Component::onCollisionStay(const Collision&) {
  noCollisionStay_ = true;
}

SequenceHandle Component::startErased(std::coroutine_handle<> h, SequencePromiseBase& p) {
  if (!object_ || !object_->activeInHierarchy() || destroyed_) {
    Log::error("a sequence could not be started on \"" + (object_ ? object_->name() : "?") +
               "\": its object is inactive");
    // p lives in the coroutine frame that destroy() frees, so the state is marked first. The
    // SequenceTask returned by startSequence() shares that state and would otherwise never read as
    // ended.
    if (p.state) p.state->ended = true;
    h.destroy();
    return {};
  }
  return engine().sequences().start(this, h, p);
}

void Component::stopSequence(SequenceHandle h) {
  if (h) engine().sequences().stop(h);
}
void Component::stopAllSequences() {
  engine().sequences().stopAllOf(this);
}
bool Component::isRunning(SequenceHandle h) const {
  return engine().sequences().isRunning(h);
}

void Component::invoke(Name op, float seconds) {
  // A rate of 0 stands for a single call.
  invokeRepeating(op, seconds, 0);
}

void Component::invokeRepeating(Name op, float seconds, float rate) {
  const OpInfo* info = type().findOp(op, nullptr);
  if (!info) {
    Log::error("invoke: \"" + std::string(op.text()) + "\" is not an operation of " +
               type().name() + " taking no argument");
    return;
  }
  // The scheduler gets an absolute game time: 2 seconds requested at time 12.5 is passed as 14.5.
  engine().sequences().invoke(this, info, op, engine().time().time() + seconds, rate);
}

void Component::cancelInvoke(Name op) {
  engine().sequences().cancelInvoke(this, op, false);
}
void Component::cancelInvoke() {
  engine().sequences().cancelInvoke(this, Name(), true);
}
bool Component::isInvoking(Name op) const {
  return engine().sequences().isInvoking(this, op);
}

void Component::sendMessage(Name op, Arg arg, SendOptions o) const {
  Engine::sendMessage(*object_, op, arg, o);
}
void Component::broadcastMessage(Name op, Arg arg, SendOptions o) const {
  Engine::broadcastMessage(*object_, op, arg, o);
}

}  // namespace eng
