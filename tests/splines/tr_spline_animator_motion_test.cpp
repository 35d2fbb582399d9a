// What an animator moves by and how it places its object: spline commands, motion curves,
// adaptive steps, rotation and scale options, update phases.
#include <cmath>

#include "animator_fixture.h"
#include "platform/media/animator.h"
#include "splines/tr_cmd.h"

namespace splinetest {
namespace {

using TrelvoPro::TRAnimationCurveContainer;
using TrelvoPro::TRCmd;
using TrelvoPro::TRCmdId;

TEST_F(AnimatorFixture, SplineCommands) {
  struct Case {
    TRCmdId id;
    float f;
    int iAux1;
    float fAux1, fAux2;
    float v, acc, maxV;
    bool run;
  };
  // Starting from velocity 3, acceleration 0.5, target 1000, running.
  const Case cases[] = {
      {TRCmdId::SetSpeed, 7, 0, 0, 9, 7, 0, 1000, true},
      {TRCmdId::SetSpeed, 7, 1, 2, 9, 3, 2, 9, true},  // keeps the velocity
      {TRCmdId::SetSpeed, 7, 1, 0, 9, 3, 0, 1000, true},
      {TRCmdId::SetSpeed, 7, 0, -1, 2, 7, -1, 2, true},
      {TRCmdId::SetRun, 0, 0, 0, 0, 3, 0.5f, 1000, false},
      {TRCmdId::SetRun, 2, 0, 0, 0, 3, 0.5f, 1000, true},
      {TRCmdId::PlaySound, 7, 0, 2, 9, 3, 0.5f, 1000, true},  // not a spline command
  };
  TRSplineAnimator* a = makeAnimator(makeStraight(), 3);
  for (const Case& c : cases) {
    a->SetVelocity(3);
    a->SetAcceleration(0.5f);
    a->SetMaxVelocity(1000);
    a->SetRun(true);
    TRCmd cmd(static_cast<int>(c.id), c.f, "", nullptr, 0);
    cmd.SetiAuxValue1(c.iAux1);
    cmd.SetfAuxValue1(c.fAux1);
    cmd.SetfAuxValue2(c.fAux2);
    // As trigger nodes deliver it.
    ASSERT_TRUE(eng::Engine::sendMessage(a->object(), "ProcessSplineCommand", eng::Arg::of(cmd),
                                         eng::SendOptions::RequireReceiver));
    const int id = static_cast<int>(c.id);
    EXPECT_EQ(a->Velocity(), c.v) << id << " " << c.iAux1;
    EXPECT_EQ(a->Acceleration(), c.acc) << id << " " << c.iAux1;
    EXPECT_EQ(a->MaxVelocity(), c.maxV) << id << " " << c.iAux1;
    EXPECT_EQ(a->Run(), c.run) << id << " " << c.f;
  }
}

TEST_F(AnimatorFixture, MotionCurveCommandStartsAtTheCurveStartOrEnd) {
  TRSplineAnimator* a = makeAnimator(makeStraight(), 0);
  auto* curve = e.createObject("Curve")->addComponent<TRAnimationCurveContainer>();
  curve->SetAnimCurve(eng::AnimationCurve::linear(0, 0, 2, -20));
  EXPECT_EQ(curve->Duration(), 2);
  TRCmd cmd(static_cast<int>(TRCmdId::ApplyMotionCurve), 0, "", nullptr, 0);
  cmd.SetCurve(curve);
  cmd.SetiValue(1);
  a->ProcessSplineCommand(cmd);
  EXPECT_EQ(a->MotionCurve(), curve);
  EXPECT_TRUE(a->SyncMotionToAnimCurve());
  EXPECT_EQ(a->MotionTVal(), 0);
  EXPECT_EQ(a->MotionPrevVal(), 0);
  curve->SetSpeed(-1);
  cmd.SetiValue(0);
  a->ProcessSplineCommand(cmd);
  EXPECT_EQ(a->MotionTVal(), 2);
  EXPECT_EQ(a->MotionPrevVal(), 20);  // absolute value of the curve there
  EXPECT_FALSE(a->SyncMotionToAnimCurve());
}

class MotionCurve : public AnimatorFixture {
 protected:
  TRSplineAnimator* animatorWithCurve(float velocity) {
    s = makeStraight();
    eng::SceneObject* o = e.createObject("Runner");
    clips = o->addComponent<eng::Animator>();
    clips->states = {eng::AnimatorStateDef{"Run", "RunClip", 2, true, 1}};
    curve = o->addComponent<TRAnimationCurveContainer>();
    // Ten units over the curve's one second: 0.2 a fixed step, like velocity 10.
    curve->SetAnimCurve(eng::AnimationCurve::linear(0, 0, 1, 10));
    TRSplineAnimator* a = o->addComponent<TRSplineAnimator>();
    a->SetSpline(s);
    e.step(0.0f);
    a->SetMotionCurve(curve);
    a->SetVelocity(velocity);
    a->SetRun(true);
    return a;
  }
  TRSpline* s = nullptr;
  eng::Animator* clips = nullptr;
  TRAnimationCurveContainer* curve = nullptr;
};

TEST_F(MotionCurve, CurveGivesTheDistanceUntilItEnds) {
  TRSplineAnimator* a = animatorWithCurve(0);
  frame();
  EXPECT_NEAR(a->tVal(), 0.002f, 1e-6f);
  EXPECT_NEAR(a->MotionTVal(), 0.02f, 1e-6f);
  frame(59);
  // 50 steps cover the curve's 10 units; afterwards velocity 0 keeps it there.
  EXPECT_NEAR(a->tVal(), 0.1f, 1e-4f);
}

TEST_F(MotionCurve, SynchronisedCurveReadsTheClipTime) {
  TRSplineAnimator* a = animatorWithCurve(10);
  curve->SetClipName("RunClip");
  a->SetSyncMotionToAnimCurve(true);
  clips->play("Run", 0, 1.25f);
  frame();
  // The fixed step runs before the clip advances this frame: the fraction of normalised time
  // 1.25 times the 2 s clip at weight 1. The curve is at 10 * 0.5 = 5 units.
  EXPECT_NEAR(a->MotionTVal(), 0.5f, 1e-5f);
  EXPECT_NEAR(a->MotionPrevVal(), 5.0f, 1e-4f);

  // No clip of that name: the velocity rule moves it this step.
  curve->SetClipName("Walk");
  const float before = a->tVal();
  frame();
  EXPECT_NEAR(a->tVal() - before, 0.002f, 1e-6f);
}

TEST_F(MotionCurve, OffTheEndWithoutVelocityDoesNotSpin) {
  TRSplineAnimator* a = animatorWithCurve(0);
  // 1000 units in one second: far beyond the spline, adaptive, and no velocity to end it.
  curve->SetAnimCurve(eng::AnimationCurve::linear(0, 0, 1, 1000));
  a->SetMotionCurve(curve);
  a->SetT(0.99f);
  frame(3);
  EXPECT_GE(a->tVal(), 1.0f);
  EXPECT_EQ(completions(a), 0);
}

TEST_F(AnimatorFixture, AdaptiveStepOnlyForLargeMoves) {
  struct Case {
    float velocity;
    bool adaptive;
    float tAfter;  // from 0 on the straight spline of length 100
  };
  // distance = 0.02 v; adaptive when distance * 0.01 / 100 > 0.001, i.e. beyond 10 units.
  // Adaptive sub-steps of distance / 100 stop once the measured chords reach the distance,
  // one or two sub-steps past it.
  const Case cases[] = {{450, false, 0.09f}, {500, false, 0.10f}, {550, true, 0.11f}};
  for (const Case& c : cases) {
    TRSplineAnimator* a = makeAnimator(makeStraight(), c.velocity);
    frame();
    if (c.adaptive) {
      EXPECT_GE(a->tVal(), c.tAfter) << c.velocity;
      EXPECT_LE(a->tVal(), c.tAfter * 1.025f) << c.velocity;
    } else {
      EXPECT_NEAR(a->tVal(), c.tAfter, 1e-6f) << c.velocity;
    }
    expectVecNear(a->transform().position(), {100 * a->tVal(), 0, 0}, 1e-3f);
  }
}

TEST_F(AnimatorFixture, AdaptiveStepTravelsTheWorldDistanceOnACurve) {
  TRSpline* s =
      makeSpline({{-2, 0, -1}, {0, 0, 0}, {4, 1, 3}, {9, -1, 4}, {12, 2, 0}, {15, 0, -3}});
  TRSplineAnimator* a = makeAnimator(s, 200, 0.1f);  // 4 units a step
  a->Evaluate();
  const float t0 = a->tVal();
  frame();
  const float t1 = a->tVal();
  ASSERT_GT(t1, t0);
  // Arc length between the two parameters, by fine sampling.
  float arc = 0;
  eng::Vec3 prev, p;
  ASSERT_TRUE(s->Evaluate(t0, prev));
  for (int i = 1; i <= 1000; ++i) {
    ASSERT_TRUE(s->Evaluate(t0 + (t1 - t0) * static_cast<float>(i) / 1000.0f, p));
    arc += glm::length(p - prev);
    prev = p;
  }
  EXPECT_NEAR(arc, 4.0f, 0.1f);  // within about two sub-steps of 0.04
}

TEST_F(AnimatorFixture, PlacementRotationOptions) {
  TRSpline* s = makeStraight();
  struct Case {
    const char* name;
    bool heading, smooth, useRotation;
    float expectHeading;
  };
  // Travelling along +X the target heading is 90; smoothing covers 5% of the way per step.
  const Case cases[] = {{"snap", true, false, true, 90},
                        {"heading off", false, false, true, 0},
                        {"rotation off", true, false, false, 0},
                        {"smoothed", true, true, true, 4.5f}};
  for (const Case& c : cases) {
    TRSplineAnimator* a = makeAnimator(s, 10, 0.2f, c.name);
    a->SetApplyHeading(c.heading);
    a->SetSmoothRotation(c.smooth);
    a->SetUseSplineRotation(c.useRotation);
    frame();
    EXPECT_NEAR(a->transform().localEulerAngles().y, c.expectHeading, 1e-2f) << c.name;
  }
}

TEST_F(AnimatorFixture, GlobalAndLocalUpdateTypesUnderAParent) {
  TRSpline* s = makeStraight();
  eng::SceneObject* parent = e.createObject("Parent");
  parent->transform().setPosition({0, 0, 5});
  parent->transform().setEulerAngles({0, 90, 0});
  TRSplineAnimator* global = makeAnimator(s, 10, 0.5f, "Global");
  global->object().setParent(parent, false);
  global->SetPositionUpdateType(TRSplineAnimator::TransformUpdateType::Global);
  global->SetRotationUpdateType(TRSplineAnimator::TransformUpdateType::Global);
  TRSplineAnimator* local = makeAnimator(s, 10, 0.5f, "Local");
  local->object().setParent(parent, false);
  frame();
  expectVecNear(global->transform().position(), {50.2f, 0, 0}, 1e-3f);
  EXPECT_NEAR(global->transform().eulerAngles().y, 90, 1e-2f);
  expectVecNear(local->transform().localPosition(), {50.2f, 0, 0}, 1e-3f);
  EXPECT_NEAR(local->transform().localEulerAngles().y, 90, 1e-2f);
  EXPECT_NEAR(local->transform().eulerAngles().y, 180, 1e-2f);
}

TEST_F(AnimatorFixture, ScaleIsTheBaseScaleWithoutScaleNodes) {
  TRSpline* s = makeStraight();
  eng::SceneObject* o = e.createObject("Big");
  o->transform().setLocalScale({2, 2, 2});
  TRSplineAnimator* a = o->addComponent<TRSplineAnimator>();
  a->SetSpline(s);
  a->SetVelocity(10);
  a->SetRun(true);
  frame();
  expectVecNear(a->BaseLocalScale(), {2, 2, 2}, 0);
  expectVecNear(o->transform().localScale(), {2, 2, 2}, 1e-6f);

  eng::SceneObject* o2 = e.createObject("Kept");
  o2->transform().setLocalScale({2, 2, 2});
  TRSplineAnimator* b = o2->addComponent<TRSplineAnimator>();
  b->SetOverrideBaseScale(true);
  b->SetBaseLocalScale({3, 1, 1});
  b->SetSpline(s);
  b->SetVelocity(10);
  b->SetRun(true);
  frame();
  expectVecNear(o2->transform().localScale(), {3, 1, 1}, 1e-6f);
}

TEST_F(AnimatorFixture, StepsInTheConfiguredPhaseWithItsDelta) {
  using UM = TRSplineAnimator::UpdateMethodType;
  using DT = TRSplineAnimator::TimeDeltaType;
  struct Case {
    UM method;
    DT delta;
    float tAfter;  // one frame of 0.05 s at velocity 10 on length 100
  };
  // Fixed step: two steps of 0.02 fit in the frame; per frame: one step of 0.05.
  const Case cases[] = {{UM::FixedStep, DT::Fixed, 0.004f},
                        {UM::Frame, DT::Variable, 0.005f},
                        {UM::LateFrame, DT::Variable, 0.005f},
                        {UM::Frame, DT::Unscaled, 0.005f}};
  for (const Case& c : cases) {
    TRSplineAnimator* a = makeAnimator(makeStraight(), 10);
    a->SetUpdateMethod(c.method);
    a->SetDeltaType(c.delta);
    e.step(0.05f);
    EXPECT_NEAR(a->tVal(), c.tAfter, 1e-6f)
        << static_cast<int>(c.method) << " " << static_cast<int>(c.delta);
    a->SetRun(false);
  }
}

TEST_F(AnimatorFixture, LookAheadIsOneStepInTheDirectionOfTravel) {
  TRSplineAnimator* a = makeAnimator(makeStraight(), 0);
  EXPECT_EQ(a->CalculateLookAheadDist(), 1);
  a->SetInReverse(true);
  EXPECT_EQ(a->CalculateLookAheadDist(), -1);
  a->SetVelocity(10);
  EXPECT_NEAR(a->CalculateLookAheadDist(), -0.2f, 1e-6f);
  a->SetInReverse(false);
  EXPECT_NEAR(a->CalculateLookAheadDist(), 0.2f, 1e-6f);
}

}  // namespace
}  // namespace splinetest
