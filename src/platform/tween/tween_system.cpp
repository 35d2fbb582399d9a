/*
 * Runs tweens out of a pool of reused slots. to fills a slot and hands back a TweenRef, which sets
 * options by id. advance adds the frame's time to the live slots, calls begin once the delay is
 * over and writes what valueAt gives. Finished and killed tweens go through finish, which frees
 * the slot before it runs the callback. An id pairs a slot with its generation, and release
 * changes the generation, so old ids stop matching.
 */
#include "platform/tween/tween_system.h"

#include <cmath>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"

namespace eng {

// ---- the chain of options ----

TweenRef& TweenRef::ease(Ease curve) {
  // Looked up by id on each call, since a Slot pointer would not survive the pool growing.
  if (auto* s = system_->live(id_)) s->ease = curve;
  return *this;
}
TweenRef& TweenRef::delay(float seconds) {
  // A negative or NaN delay becomes 0.
  if (auto* s = system_->live(id_)) s->delay = seconds > 0 ? seconds : 0;
  return *this;
}
TweenRef& TweenRef::loops(int count, LoopType type) {
  if (auto* s = system_->live(id_)) {
    // Leaves either -1 or a count of at least 1, which valueAt and kill rely on: -5 becomes -1,
    // and 0 becomes 1.
    s->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    s->loopType = type;
  }
  return *this;
}
TweenRef& TweenRef::realTime(bool on) {
  if (auto* s = system_->live(id_)) s->realTime = on;
  return *this;
}
TweenRef& TweenRef::relative(bool on) {
  // relative and from are read by begin alone, so changing them after the start has no effect.
  if (auto* s = system_->live(id_)) s->relative = on;
  return *this;
}
TweenRef& TweenRef::from(bool on) {
  if (auto* s = system_->live(id_)) s->from = on;
  return *this;
}
TweenRef& TweenRef::onComplete(std::function<void()> done) {
  if (auto* s = system_->live(id_)) s->onComplete = std::move(done);
  return *this;
}

// ---- reading and writing properties ----

Vec4 TweenSystem::read(SceneObject& o, TweenProperty p) {
  switch (p) {
    case TweenProperty::Position:
      return Vec4(o.transform().position(), 0);
    case TweenProperty::LocalPosition:
      return Vec4(o.transform().localPosition(), 0);
    case TweenProperty::LocalScale:
      return Vec4(o.transform().localScale(), 0);
    // The angles are mixed as plain numbers, so a way from 350 to 10 turns back through 340
    // degrees rather than on through 20.
    case TweenProperty::LocalEulerAngles:
      return Vec4(o.transform().localEulerAngles(), 0);
    case TweenProperty::AnchoredPosition:
      if (auto* r = o.getComponent<RectLayout>()) return Vec4(r->anchoredPosition, 0, 0);
      return Vec4(0);
    case TweenProperty::SizeDelta:
      if (auto* r = o.getComponent<RectLayout>()) return Vec4(r->sizeDelta, 0, 0);
      return Vec4(0);
    case TweenProperty::Alpha:
      // With both an Image and a Text, the Image's alpha is the one read, while write sets both.
      if (auto* i = o.getComponent<Image>()) return Vec4(i->color.a, 0, 0, 0);
      if (auto* t = o.getComponent<Text>()) return Vec4(t->color.a, 0, 0, 0);
      return Vec4(1, 0, 0, 0);
    case TweenProperty::ImageFill:
      if (auto* i = o.getComponent<Image>()) return Vec4(i->fillAmount(), 0, 0, 0);
      return Vec4(0);
  }
  return Vec4(0);
}

void TweenSystem::write(SceneObject& o, TweenProperty p, const Vec4& v) {
  switch (p) {
    case TweenProperty::Position:
      o.transform().setPosition(Vec3(v));
      return;
    case TweenProperty::LocalPosition:
      o.transform().setLocalPosition(Vec3(v));
      return;
    case TweenProperty::LocalScale:
      o.transform().setLocalScale(Vec3(v));
      return;
    case TweenProperty::LocalEulerAngles:
      o.transform().setLocalEulerAngles(Vec3(v));
      return;
    case TweenProperty::AnchoredPosition:
      if (auto* r = o.getComponent<RectLayout>()) r->anchoredPosition = Vec2(v);
      return;
    case TweenProperty::SizeDelta:
      if (auto* r = o.getComponent<RectLayout>()) r->sizeDelta = Vec2(v);
      return;
    case TweenProperty::Alpha:
      if (auto* i = o.getComponent<Image>()) i->color.a = v.x;
      if (auto* t = o.getComponent<Text>()) t->color.a = v.x;
      return;
    case TweenProperty::ImageFill:
      if (auto* i = o.getComponent<Image>()) i->setFillAmount(v.x);
      return;
  }
}

// ---- the pool ----

TweenSystem::TweenSystem(Engine& e) : engine_(e) {}

void TweenSystem::reserve(size_t count) {
  slots_.reserve(count);
  // free_ holds at most one entry per slot, so this room keeps release from allocating.
  free_.reserve(count);
}

TweenRef TweenSystem::to(SceneObject& target, TweenProperty property, const Vec4& end,
                         float duration) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  // The generation outlives the reset. Falling back to Slot's default of 1 would let ids of
  // earlier tweens in this slot match again.
  const uint32_t generation = s.generation;
  s = Slot{};
  s.generation = generation;
  s.alive = true;
  s.property = property;
  s.end = end;
  // Negative, infinite and NaN durations become 0, which valueAt treats as already over.
  s.duration = std::isfinite(duration) && duration > 0 ? duration : 0;
  // A tween made inside advance gets the number of the step under way, which then skips it; one
  // made between steps moves at the next.
  s.bornAt = advances_;
  s.target = &target;
  ++running_;
  return TweenRef(this, TweenId{index, generation});
}

TweenSystem::Slot* TweenSystem::live(TweenId id) {
  if (!id || id.slot >= slots_.size()) return nullptr;
  Slot& s = slots_[id.slot];
  return s.alive && s.generation == id.generation ? &s : nullptr;
}

const TweenSystem::Slot* TweenSystem::live(TweenId id) const {
  return const_cast<TweenSystem*>(this)->live(id);
}

void TweenSystem::release(uint32_t index) {
  Slot& s = slots_[index];
  s.alive = false;
  s.onComplete = nullptr;
  s.target.reset();
  // 0 means no tween, so a counter that wraps goes on from 1.
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(index);
  --running_;
}

// ---- stepping ----

bool TweenSystem::begin(Slot& s, SceneObject& target) {
  const Vec4 now = read(target, s.property);
  // With the property at 5 and s.end at 2, relative runs from 5 to 7; from as well swaps that to 7
  // down to 5, a change of -2.
  Vec4 end = s.relative ? now + s.end : s.end;
  s.start = now;
  if (s.from) std::swap(s.start, end);
  s.change = end - s.start;
  s.started = true;
  return true;
}

// Splits the run into whole passes, counted from 0, and the progress within one. With a duration
// of 0.5 and seconds at 1.2, pass is floor(2.4) = 2 and progress is 0.4. A run that is over counts
// as its last pass at progress 1.
Vec4 TweenSystem::valueAt(const Slot& s, float seconds, bool& finished) const {
  finished = false;
  const int passes = s.loops;
  float pass = 0, progress = 1;
  // Keeps the divisions below from dividing by zero; a tween set to loop for ever ends here too.
  if (s.duration <= 0) {
    finished = true;
    pass = static_cast<float>(passes > 0 ? passes - 1 : 0);
  } else {
    const float total = passes > 0 ? s.duration * static_cast<float>(passes) : 0;
    if (passes > 0 && seconds >= total) {
      finished = true;
      pass = static_cast<float>(passes - 1);
    } else {
      pass = std::floor(seconds / s.duration);
      progress = (seconds - pass * s.duration) / s.duration;
    }
  }
  switch (s.loopType) {
    case LoopType::Restart:
      return s.start + s.change * ease(s.ease, progress);
    case LoopType::Yoyo: {
      // Odd passes go back, so two passes end on the start value and three on the end value.
      const bool back = std::fmod(pass, 2.0f) >= 1;
      return s.start + s.change * ease(s.ease, back ? 1 - progress : progress);
    }
    case LoopType::Incremental:
      // Three passes end at pass 2 with progress 1, which is three times the change.
      return s.start + s.change * (pass + ease(s.ease, progress));
  }
  return s.start + s.change * ease(s.ease, progress);
}

void TweenSystem::beforeUpdate() {
  advance(engine_.time().delta(), engine_.time().unscaledDelta());
}

void TweenSystem::advance(float gameSeconds, float realSeconds) {
  ++advances_;
  // Indexes, not iterators: a callback may make tweens (the pool may grow) or end others.
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (!s.alive || s.bornAt == advances_) continue;
    SceneObject* target = s.target.get();
    if (!target) {
      release(i);
      continue;
    }
    s.elapsed += s.realTime ? realSeconds : gameSeconds;
    if (s.elapsed < s.delay) continue;
    if (!s.started) begin(s, *target);
    bool finished = false;
    // Time past the delay counts towards the run: a delay of 0.5 first passed at 0.52 starts 0.02
    // seconds in.
    write(*target, s.property, valueAt(s, s.elapsed - s.delay, finished));
    if (finished) finish(i, true);
  }
}

void TweenSystem::finish(uint32_t index, bool runCallback) {
  // Moved out first, since release clears the slot and the callback may make a tween that reuses
  // it or grows the pool.
  std::function<void()> done = std::move(slots_[index].onComplete);
  release(index);
  if (runCallback && done) done();
}

void TweenSystem::kill(TweenId id, bool complete) {
  Slot* s = live(id);
  if (!s) return;
  SceneObject* target = s->target.get();
  if (complete && target) {
    // A tween killed before its first move takes its start value now; without this, start and
    // change would still be zero.
    if (!s->started) begin(*s, *target);
    // A tween that loops for ever completes at the end of one pass.
    if (s->loops < 0) {
      write(*target, s->property, s->start + s->change);
    } else {
      bool finished = false;
      // This time equals valueAt's total, so the finished branch is taken and the loop type
      // decides where the tween lands.
      write(*target, s->property,
            valueAt(*s, s->duration * static_cast<float>(s->loops), finished));
    }
  }
  finish(id.slot, complete && target);
}

int TweenSystem::killAll(const SceneObject& target, bool complete) {
  int n = 0;
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (!s.alive || s.target.get() != &target) continue;
    // A callback run by kill may grow the pool, so s must not be used after this.
    kill(TweenId{i, s.generation}, complete);
    ++n;
  }
  return n;
}

}  // namespace eng
