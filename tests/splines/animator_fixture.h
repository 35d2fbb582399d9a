#pragma once
// Animator test set-up: a message recorder on the moving object and a listener of
// "kSplineAnimComplete".
#include <vector>

#include "spline_fixture.h"
#include "splines/tr_signal_manager.h"
#include "splines/tr_spline_animator.h"

namespace splinetest {

using TrelvoPro::TRSplineAnimator;
using TrelvoPro::TRSplineSignalManager;

// Records the named messages an animator sends to its own object.
class MessageLog : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t) {
    t.op("SplineSet", &MessageLog::SplineSet)
        .op("SplineAnimatorFinish", &MessageLog::SplineAnimatorFinish);
  }
  void SplineSet() { ++splineSet; }
  void SplineAnimatorFinish(TRSpline* s) {
    ++finished;
    lastFinished = s;
  }
  int splineSet = 0;
  int finished = 0;
  TRSpline* lastFinished = nullptr;
};

struct CompleteListener {
  void OnComplete(TRSplineAnimator* a) { heard.push_back(a); }
  std::vector<TRSplineAnimator*> heard;
};

class AnimatorFixture : public SplineFixture {
 protected:
  AnimatorFixture() {
    if (eng::TypeRegistry::global().once("spline animator tests"))
      eng::TypeRegistry::global().add<MessageLog>("SplineTestMessageLog");
    TRSplineSignalManager::Instance().SubscribeToSignal(TRSplineSignalManager::kSplineAnimComplete,
                                                        &listener, &CompleteListener::OnComplete);
  }
  ~AnimatorFixture() override {
    TRSplineSignalManager::Instance().UnsubscribeToSignal(
        TRSplineSignalManager::kSplineAnimComplete, &listener, &CompleteListener::OnComplete);
  }

  // A running animator on spline s, started (one frame with no movement) and then put at t.
  TRSplineAnimator* makeAnimator(TRSpline* s, float velocity, float t = 0,
                                 const char* name = "Car") {
    eng::SceneObject* o = e.createObject(name);
    log = o->addComponent<MessageLog>();
    TRSplineAnimator* a = o->addComponent<TRSplineAnimator>();
    a->SetSpline(s);
    e.step(0.0f);  // onStart, before any movement
    log->splineSet = 0;
    a->SetT(t);
    a->SetVelocity(velocity);
    a->SetRun(true);
    return a;
  }

  int completions(const TRSplineAnimator* a) const {
    int n = 0;
    for (const TRSplineAnimator* x : listener.heard) n += x == a;
    return n;
  }

  // One frame of 0.02 s: exactly one fixed step.
  void frame(int n = 1) { e.advance(n, 0.02f); }

  CompleteListener listener;
  MessageLog* log = nullptr;
};

}  // namespace splinetest
