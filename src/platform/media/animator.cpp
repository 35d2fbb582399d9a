/*
 * Runs a small state machine over named states, with parameters that steer it. Entering a state
 * copies its clip, length, speed and loop flag into the animator, so updates do not search the
 * state list for them. Each update moves the normalised time on, sends the events passed on the
 * way, then takes at most one transition. Events and exit hooks run outside code that may play
 * another state or destroy the animator, so the order of writes around those calls matters, and
 * nothing of the animator may be touched after one without a check.
 */
#include "platform/media/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace eng {

void AnimatorStateDef::describe(RecordBuilder<AnimatorStateDef>& b) {
  b.field("name", &AnimatorStateDef::name)
      .field("clip", &AnimatorStateDef::clip)
      .field("length", &AnimatorStateDef::length)
      .field("loop", &AnimatorStateDef::loop)
      .field("speed", &AnimatorStateDef::speed);
}

void AnimatorTransitionDef::describe(RecordBuilder<AnimatorTransitionDef>& b) {
  b.field("from", &AnimatorTransitionDef::from)
      .field("to", &AnimatorTransitionDef::to)
      .field("trigger", &AnimatorTransitionDef::trigger)
      .field("bool", &AnimatorTransitionDef::boolName)
      .field("boolValue", &AnimatorTransitionDef::boolValue)
      .field("exitTime", &AnimatorTransitionDef::exitTime);
}

void AnimatorEventDef::describe(RecordBuilder<AnimatorEventDef>& b) {
  b.field("state", &AnimatorEventDef::state)
      .field("time", &AnimatorEventDef::time)
      .range(0, 1)
      .field("function", &AnimatorEventDef::function);
}

void Animator::describe(TypeBuilder& t) {
  t.field("states", &Animator::states)
      .field("transitions", &Animator::transitions)
      .field("events", &Animator::events)
      .field("defaultState", &Animator::defaultState)
      .field("speed", &Animator::speed)
      .field("unscaledTime", &Animator::unscaledTime)
      .field("avatar", &Animator::avatar)
      .state("currentState", &Animator::currentStateName)
      .state("normalizedTime", &Animator::normalizedTime)
      .op("SetTrigger", &Animator::setTrigger)
      .op("ResetTrigger", &Animator::resetTrigger);
}

// ---- parameters ------------------------------------------------------------------------------

void Animator::setBool(const std::string& name, bool v) {
  bools_[name] = v;
}

bool Animator::getBool(const std::string& name) const {
  // A bool nobody has set reads as false, so a transition that asks for boolValue false holds from
  // the start.
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::setInteger(const std::string& name, int v) {
  ints_[name] = v;
}

int Animator::getInteger(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

void Animator::setFloat(const std::string& name, float v) {
  floats_[name] = v;
}

float Animator::getFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void Animator::setTrigger(const std::string& name) {
  bool& set = triggers_[name];
  // setTriggers_ counts names that are set, not calls: setting the same trigger twice raises it by
  // one, while triggerCounts_ goes up by two. applies() relies on it being exact.
  if (!set) ++setTriggers_;
  set = true;
  ++triggerCounts_[name];
}

void Animator::resetTrigger(const std::string& name) {
  auto it = triggers_.find(name);
  // A trigger that is unknown or already clear must not lower setTriggers_, or the count would
  // fall below the number really set and applies() would pass over live triggers.
  if (it == triggers_.end() || !it->second) return;
  it->second = false;
  --setTriggers_;
}

bool Animator::isTriggerSet(const std::string& name) const {
  auto it = triggers_.find(name);
  return it != triggers_.end() && it->second;
}

int Animator::triggerCount(const std::string& name) const {
  auto it = triggerCounts_.find(name);
  return it == triggerCounts_.end() ? 0 : it->second;
}

// ---- states ----------------------------------------------------------------------------------

const AnimatorStateDef* Animator::findState(const std::string& name) const {
  // With duplicate names the first state wins. The pointer leads into the states list and holds
  // only until that list changes.
  for (const AnimatorStateDef& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::hasState(const std::string& name) const {
  return findState(name) != nullptr;
}

void Animator::enter(const AnimatorStateDef& s, float normalizedTime) {
  // Kept as a local copy because current_ is overwritten next, and because the hooks get it by
  // reference and may destroy the animator meanwhile.
  std::string left = current_;
  current_ = s.name;
  currentClip_ = s.clip;
  currentLength_ = s.length;
  currentSpeed_ = s.speed;
  currentLoop_ = s.loop;
  if (!std::isfinite(normalizedTime) || normalizedTime < 0) normalizedTime = 0;
  // A looping state may start in a later pass, so 2.5 stays 2.5; one that does not loop is held to
  // 1.
  normalized_ = currentLoop_ ? normalizedTime : std::min(normalizedTime, 1.0f);
  // The largest float below the entry time. fireEvents() leaves out its lower bound, so this lets
  // an event exactly at the entry time fire: entering at 0.5 fires one at 0.5 but skips one at
  // 0.25.
  eventsFrom_ = std::nextafter(normalized_, -1.0f);
  if (left.empty() || left == current_) return;

  // The hooks see the new state already; they may also destroy this animator.
  Ref<Animator> self(this);
  if (onExit_) {
    // Called through a copy, so the hook may replace or clear onExit_ while it runs.
    auto fn = onExit_;
    fn(left);
  }
  if (self) exitListeners_.invoke(left);
}

void Animator::play(const std::string& state, int /*layer*/, float normalizedTime) {
  const AnimatorStateDef* s = findState(state);
  if (!s) {
    Log::warning("Animator on \"" + object().name() + "\" has no state \"" + state + "\"");
    return;
  }
  enter(*s, normalizedTime);
}

AnimatorStateInfo Animator::currentState(int /*layer*/) const {
  AnimatorStateInfo info;
  info.name = current_;
  info.normalizedTime = current_.empty() ? 0 : normalized_;
  info.length = current_.empty() ? 0 : currentLength_;
  info.loop = currentLoop_;
  return info;
}

std::vector<AnimatorClipInfo> Animator::currentClips(int /*layer*/) const {
  if (current_.empty() || currentClip_.empty()) return {};
  return {AnimatorClipInfo{currentClip_, currentLength_, 1}};
}

bool Animator::applies(const AnimatorTransitionDef& t) const {
  // The conditions first, the cheapest before the rest: most transitions of a crowd's animators
  // wait on a trigger nobody has set, and are answered without a look at a name.
  bool any = false;
  // Each condition that is given and holds sets any; without one the transition would otherwise
  // apply on every frame.
  if (!t.trigger.empty()) {
    if (setTriggers_ == 0 || !isTriggerSet(t.trigger)) return false;
    any = true;
  }
  if (t.exitTime >= 0) {
    // A looping state's time keeps counting, so an exit time of 0.5 holds from the middle of the
    // first pass onwards, not just in the second half of each pass.
    if (normalized_ < t.exitTime) return false;
    any = true;
  }
  if (!t.boolName.empty()) {
    if (getBool(t.boolName) != t.boolValue) return false;
    any = true;
  }
  if (!any) return false;
  // With no from, a transition into the current state is refused, or it would rewind that state
  // again and again. A named from may equal to, which restarts the state.
  if (t.from.empty() ? t.to == current_ : t.from != current_) return false;
  // onUpdate() dereferences findState(t.to) on the strength of this check.
  return hasState(t.to);
}

bool Animator::fireEvents(float from, float to) {
  // Nothing is passed when time stands still or runs backwards, so a state held at 1 does not
  // repeat its last events.
  if (events.empty() || !(to > from)) return true;
  if (eventNames_.size() != events.size()) {
    eventNames_.clear();
    for (const AnimatorEventDef& ev : events) eventNames_.push_back(Name::intern(ev.function));
  }
  Ref<Animator> self(this);
  const std::string state = current_;
  // A looping state passes an event once per pass: at pass k, k + time.
  const float firstPass = std::floor(std::max(from, 0.0f));
  // For a step from 0.9 to 2.1, an event at 0.25 is tried at 0.25, 1.25 and 2.25, and only 1.25
  // fires. Within a pass, events run in list order, not by time.
  for (float pass = firstPass; pass <= to; pass += 1) {
    for (size_t i = 0; i < events.size(); ++i) {
      const float at = pass + events[i].time;
      if (events[i].state != state || at <= from || at > to) continue;
      sendMessage(eventNames_[i]);
      // self is tested first, as current_ may be read only while the animator still exists.
      if (!self || current_ != state) return false;
    }
    if (!currentLoop_) break;
  }
  return true;
}

void Animator::onCreate() {
  for (const AnimatorTransitionDef& t : transitions) {
    bool noCondition = t.trigger.empty() && t.boolName.empty() && t.exitTime < 0;
    if (!hasState(t.to) || (!t.from.empty() && !hasState(t.from)) || noCondition)
      Log::warning("Animator on \"" + object().name() + "\": transition \"" + t.from + "\" -> \"" +
                   t.to + "\" names an unknown state or has no condition; it is never taken");
  }
  if (!current_.empty()) return;  // played before it was created
  const AnimatorStateDef* s = defaultState.empty() ? nullptr : findState(defaultState);
  if (!s && !defaultState.empty())
    Log::warning("Animator on \"" + object().name() + "\" has no default state \"" + defaultState +
                 "\"");
  // An unknown default falls back to the first state. With no states at all, current_ stays empty
  // and onUpdate() does nothing.
  if (!s && !states.empty()) s = &states.front();
  if (s) enter(*s, 0);
}

void Animator::onUpdate() {
  if (current_.empty()) return;
  const Time& clock = engine().time();
  float dt = unscaledTime ? clock.unscaledDelta() : clock.frameDelta();
  if (currentLength_ <= 0) {
    normalized_ = 1;  // an instant clip is over as soon as it starts
  } else {
    // With a frame of 0.02 s, speed 1, state speed 2 and a clip of 0.5 s, this adds 0.08. A
    // negative speed runs back and stops at 0.
    normalized_ += dt * speed * currentSpeed_ / currentLength_;
    normalized_ = std::max(normalized_, 0.0f);
    if (!currentLoop_) normalized_ = std::min(normalized_, 1.0f);
  }
  const float from = eventsFrom_;
  // Stored before the events run: one of them may call play(), and its enter() sets a new start
  // that a later write would lose.
  eventsFrom_ = normalized_;
  if (!fireEvents(from, normalized_)) return;

  for (const AnimatorTransitionDef& t : transitions) {
    if (!applies(t)) continue;
    // Cleared before enter(), so a trigger that an exit hook sets again stays set for a later
    // frame.
    if (!t.trigger.empty()) resetTrigger(t.trigger);
    // Copied: a hook run by enter() may change the list.
    std::string to = t.to;
    enter(*findState(to), 0);
    // Leaves at once, since the hooks may have changed the list being walked or destroyed the
    // animator.
    return;
  }
}

}  // namespace eng
