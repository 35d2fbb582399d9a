/*
 * Plays a list of steps by giving TweenSystem one tween at a time. startStep makes the tween, and
 * its completion callback leads to stepDone, which starts the next step or ends the run and calls
 * the bindings. step_ and current_ name the step and the tween under way, and Stop clears both.
 * The first run records the properties the steps touch, and Rewind writes them back.
 */
#include "platform/tween/tween_animation.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace eng {

void TweenStep::describe(RecordBuilder<TweenStep>& b) {
  b.field("property", &TweenStep::property)
      .field("endValue", &TweenStep::endValue)
      .field("duration", &TweenStep::duration)
      .atLeast(0)
      .field("delay", &TweenStep::delay)
      .atLeast(0)
      .field("ease", &TweenStep::ease)
      .field("loops", &TweenStep::loops)
      .atLeast(-1)
      .field("loopType", &TweenStep::loopType)
      .field("relative", &TweenStep::relative)
      .field("from", &TweenStep::from);
}

void TweenAnimation::describe(TypeBuilder& t) {
  t.field("target", &TweenAnimation::target)
      .field("steps", &TweenAnimation::steps)
      .field("autoPlay", &TweenAnimation::autoPlay)
      .field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale)
      .field("onComplete", &TweenAnimation::onComplete)
      .state("isPlaying", &TweenAnimation::isPlaying)
      .state("step", &TweenAnimation::step)
      .state("completions", &TweenAnimation::completions)
      .op("Play", &TweenAnimation::Play)
      .op("Restart", &TweenAnimation::Restart)
      .op("Rewind", &TweenAnimation::Rewind)
      .op("Stop", &TweenAnimation::Stop)
      .op("Complete", &TweenAnimation::Complete);
}

SceneObject* TweenAnimation::targetObject() const {
  SceneObject* o = target.get();
  return o ? o : &object();
}

// step_ alone does not tell: when the target is destroyed, the system drops the tween without
// calling stepDone, which leaves step_ set.
bool TweenAnimation::isPlaying() const {
  const auto* tweens = engine().findSystem<TweenSystem>();
  return step_ >= 0 && tweens && tweens->isRunning(current_);
}

void TweenAnimation::onEnable() {
  if (autoPlay) Restart();
}

void TweenAnimation::onDisable() {
  Stop();
}

// Records one value per property even when several steps move it: steps on Position, Alpha and
// Position give two entries. Nothing here clears snapshotTaken_, so later runs keep the first
// record.
void TweenAnimation::takeSnapshot(SceneObject& o) {
  snapshot_.clear();
  for (const TweenStep& s : steps) {
    const bool seen = std::any_of(snapshot_.begin(), snapshot_.end(),
                                  [&](const auto& p) { return p.first == s.property; });
    if (!seen) snapshot_.emplace_back(s.property, TweenSystem::read(o, s.property));
  }
  snapshotTaken_ = true;
}

void TweenAnimation::Play() {
  if (isPlaying() || steps.empty()) return;
  if (!snapshotTaken_) takeSnapshot(*targetObject());
  startStep(0);
}

void TweenAnimation::Restart() {
  Rewind();
  Play();
}

void TweenAnimation::Rewind() {
  Stop();
  if (!snapshotTaken_) return;
  SceneObject& o = *targetObject();
  for (const auto& [property, value] : snapshot_) TweenSystem::write(o, property, value);
}

void TweenAnimation::Stop() {
  // Killed without completing, so stepDone does not run and no further step starts.
  if (TweenSystem* tweens = engine().findSystem<TweenSystem>()) tweens->kill(current_);
  current_ = {};
  step_ = -1;
}

void TweenAnimation::Complete() {
  if (steps.empty()) return;
  if (!snapshotTaken_) takeSnapshot(*targetObject());
  // While this is set, startStep completes each tween as soon as it is made, so startStep and
  // stepDone call each other through to the last step before this returns.
  completing_ = true;
  if (isPlaying())
    engine().system<TweenSystem>().kill(current_, true);  // its end starts the next step
  else
    startStep(step_ >= 0 ? step_ : 0);
  completing_ = false;
}

void TweenAnimation::startStep(int index) {
  step_ = index;
  const TweenStep& s = steps[static_cast<size_t>(index)];
  TweenSystem& tweens = engine().system<TweenSystem>();
  // The callback holds a Ref, not a bare pointer, because this component may be gone when the
  // tween ends.
  const Ref<TweenAnimation> self(this);
  TweenRef tween = tweens.to(*targetObject(), s.property, Vec4(s.endValue, 0), s.duration);
  tween.delay(s.delay)
      .ease(s.ease)
      .loops(s.loops, s.loopType)
      .relative(s.relative)
      .from(s.from)
      .realTime(ignoreTimeScale)
      .onComplete([self, index] {
        if (TweenAnimation* a = self.get()) a->stepDone(index);
      });
  // Set before the kill below, whose callback may already start the next step and store that
  // tween's id here.
  current_ = tween.id();
  if (completing_) tweens.kill(current_, true);
}

void TweenAnimation::stepDone(int index) {
  if (index + 1 < static_cast<int>(steps.size())) {
    startStep(index + 1);
    return;
  }
  // Cleared before the bindings run, so one that asks finds the animation no longer playing.
  current_ = {};
  step_ = -1;
  ++completions_;
  for (const OpBinding& b : onComplete) b.invoke();
}

}  // namespace eng
