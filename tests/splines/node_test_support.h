#pragma once
// Shared set-up for the node, command and lob tests: a fresh engine with the toolkit's types
// registered, straight splines, and a component that records the named messages it hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/platform_types.h"
#include "splines/register_spline_types.h"
#include "splines/tr_cmd.h"
#include "splines/tr_spline.h"
#include "splines/tr_spline_animator.h"

namespace TrelvoPro::testing {

// Hears the messages the toolkit sends and keeps what it saw.
class Recorder : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t) {
    t.op("Hit", &Recorder::Hit)
        .op("LobComplete", &Recorder::LobComplete)
        .op("SplineAnimatorFinish", &Recorder::SplineAnimatorFinish)
        .op("ChooseBranch", &Recorder::ChooseBranch);
  }

  void Hit(TRCmd& cmd) {
    ++hits;
    hitTVals.push_back(cmd.m_tVal);
    hitTimes.push_back(engine().time().time());
  }
  void LobComplete() { ++lobCompletes; }
  void SplineAnimatorFinish(TRSpline* s) {
    finishedSplines.push_back(s);
    if (auto* a = object().getComponent<TRSplineAnimator>())
      finishVelocities.push_back(a->Velocity());
  }
  // Answers a branch node's ExecuteFunction command with the configured branch name.
  void ChooseBranch(TRCmd& cmd) { cmd.m_returnString = answer; }

  int hits = 0;
  std::vector<float> hitTVals;
  std::vector<double> hitTimes;
  int lobCompletes = 0;
  std::vector<TRSpline*> finishedSplines;
  std::vector<float> finishVelocities;
  std::string answer;
};

inline void RegisterTestTypes() {
  eng::registerPlatformTypes();
  registerSplineTypes(eng::TypeRegistry::global());
  if (eng::TypeRegistry::global().once("spline node tests"))
    eng::TypeRegistry::global().add<Recorder>("Recorder");
}

// A spline through the given real points (AddPoint, so its lengths are measured).
inline TRSpline* MakeSpline(eng::Engine& e, const std::string& name,
                            const std::vector<eng::Vec3>& points, bool looped = false,
                            eng::SceneObject* parent = nullptr) {
  eng::SceneObject* o = e.createObject(name, parent);
  auto* s = o->addComponent<TRSpline>();
  s->SetIsLooped(looped);
  for (const eng::Vec3& p : points) s->AddPoint(p, "");
  if (looped) s->CalculateLengths();
  return s;
}

class NodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    eng::random().seed(1);
    eng::Log::clear();
  }

  // An animator object following `spline` that records the messages it hears.
  TRSplineAnimator* MakeAnimator(const std::string& name, TRSpline* spline) {
    eng::SceneObject* o = e.createObject(name);
    auto* a = o->addComponent<TRSplineAnimator>();
    o->addComponent<Recorder>();
    if (spline) a->SetSplineObject(&spline->object());
    return a;
  }
  static Recorder& RecorderOf(eng::Component* c) { return *c->object().getComponent<Recorder>(); }

  eng::Engine e;
};

}  // namespace TrelvoPro::testing
