#pragma once
// A prepared animation in scene data: a list of tween steps (tween_system.h) played one after
// the other on a target object, for panels that slide in, badges that pulse, doors that swing.
//
//   {"type": "TweenAnimation", "autoPlay": false, "steps": [
//      {"property": 3, "endValue": [0, -80, 0], "duration": 0.6, "ease": 5, "relative": true}],
//    "onComplete": [{"target": "/Bus", "op": "DoorsOpen"}]}
//
// Each step starts from the value its property has when the step begins, after its delay. A step
// that loops for ever holds the steps after it back (they never start). When the last step ends,
// the onComplete bindings are called.
//
// Play starts from the first step unless playing; Restart puts the target back as it was before
// the first play and plays again; Rewind puts it back and stops; Stop ends the step under way and
// leaves the target where it is; Complete lands every remaining step on its end at once and calls
// onComplete. With autoPlay it restarts each time it is enabled; disabled (or its object hidden),
// it stops.
//
// Hooks: onEnable, onDisable.
// Scene fields: target (none: this object), steps (list of TweenStep), autoPlay (true),
// ignoreTimeScale (false: game time), onComplete (bindings).
// State: isPlaying, step (the index under way, -1 when none), completions.
// Operations: Play, Restart, Rewind, Stop, Complete.
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/op_binding.h"
#include "platform/tween/tween_system.h"

namespace eng {

struct TweenStep {
  TweenProperty property = TweenProperty::LocalScale;
  // The end value; one-number properties (Alpha, ImageFill) take its first number.
  Vec3 endValue{1};
  float duration = 0.3f;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool from = false;
  static void describe(RecordBuilder<TweenStep>& b);
};

class TweenAnimation : public Component {
 public:
  static void describe(TypeBuilder& t);

  ObjectRef target;
  std::vector<TweenStep> steps;
  bool autoPlay = true;
  bool ignoreTimeScale = false;
  std::vector<OpBinding> onComplete;

  void Play();
  void Restart();
  void Rewind();
  void Stop();
  void Complete();

  bool isPlaying() const;
  int step() const { return isPlaying() ? step_ : -1; }
  int completions() const { return completions_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  SceneObject* targetObject() const;
  void takeSnapshot(SceneObject& o);
  void startStep(int index);
  void stepDone(int index);

  TweenId current_;
  int step_ = -1;
  int completions_ = 0;
  bool completing_ = false;
  bool snapshotTaken_ = false;
  std::vector<std::pair<TweenProperty, Vec4>> snapshot_;
};

}  // namespace eng
