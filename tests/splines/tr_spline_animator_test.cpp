// Stepping an animator along splines: velocity and acceleration, ends of splines, junctions,
// commands, motion curves, adaptive steps and placement.
#include <cmath>

#include "animator_fixture.h"
#include "platform/media/animator.h"
#include "splines/tr_anchor_node.h"
#include "splines/tr_branch_node.h"
#include "splines/tr_cmd.h"

namespace splinetest {
namespace {

using LoopType = TRSplineAnimator::LoopType;
using TrelvoPro::TRAnchorNode;
using TrelvoPro::TRAnimationCurveContainer;
using TrelvoPro::TRCmd;
using TrelvoPro::TRCmdId;

TEST_F(AnimatorFixture, StepAdvancesByDistanceOverLengthAndPlacesTheObject) {
  TRSpline* s = makeStraight();
  ASSERT_NEAR(s->Length(), 100, 1e-3f);
  TRSplineAnimator* a = makeAnimator(s, 10);
  frame();
  // 10 * 0.02 / 100; not adaptive: 0.2 * 0.01 / 100 is below 0.001.
  EXPECT_NEAR(a->tVal(), 0.002f, 1e-7f);
  EXPECT_EQ(a->PrevTVal(), 0);
  expectVecNear(a->transform().position(), {0.2f, 0, 0}, 1e-4f);
  // Travelling along +X: heading 90, level.
  expectVecNear(a->transform().localEulerAngles(), {0, 90, 0}, 1e-3f);
  frame(4);
  EXPECT_NEAR(a->tVal(), 0.01f, 1e-6f);
}

TEST_F(AnimatorFixture, VelocityRulesUnderAcceleration) {
  struct Case {
    float v0, acc, maxV;
    int steps;
    float expectV;
    bool exact;  // the target velocity itself, not just close to it
  };
  // By hand, delta 0.02: (0, +2) rises 0.04 a step and is capped at 1 from step 25 on;
  // (5, -1) falls 0.02 a step and is floored at 3 from step 100 on.
  const Case cases[] = {
      {0, 2, 1, 10, 0.4f, false},  {0, 2, 1, 30, 1.0f, true}, {5, -1, 3, 50, 4.0f, false},
      {5, -1, 3, 150, 3.0f, true}, {4, 0, 1, 10, 4.0f, true},
  };
  for (const Case& c : cases) {
    TRSpline* s = makeStraight();
    TRSplineAnimator* a = makeAnimator(s, c.v0);
    a->SetAcceleration(c.acc);
    a->SetMaxVelocity(c.maxV);
    a->SetLoop(LoopType::Reverse);  // long runs bounce instead of stopping
    frame(c.steps);
    if (c.exact) {
      EXPECT_EQ(a->Velocity(), c.expectV) << c.v0 << " " << c.acc << " " << c.steps;
    } else {
      EXPECT_NEAR(a->Velocity(), c.expectV, 1e-4f) << c.v0 << " " << c.acc << " " << c.steps;
    }
    e.destroy(&a->object());
    e.destroy(&s->object());
    frame();
  }
  // The first accelerated step covers 0.5 a dt^2 = 0.0004: t = 0.000004.
  TRSplineAnimator* a = makeAnimator(makeStraight(), 0);
  a->SetAcceleration(2);
  a->SetMaxVelocity(1);
  frame();
  EXPECT_NEAR(a->tVal(), 0.000004f, 1e-9f);
}

TEST_F(AnimatorFixture, StandingStillIsRePlacedAndNeverEnds) {
  TRSpline* s = makeStraight();
  TRSplineAnimator* zero = makeAnimator(s, 0, 0.5f, "Zero");
  TRSplineAnimator* backwards = makeAnimator(s, -5, 1.0f, "Backwards");
  zero->transform().setPosition({7, 7, 7});
  frame(20);
  EXPECT_EQ(zero->tVal(), 0.5f);
  expectVecNear(zero->transform().position(), {50, 0, 0}, 1e-3f);
  EXPECT_EQ(backwards->tVal(), 1.0f);
  EXPECT_EQ(completions(zero) + completions(backwards), 0);
  // Not running: not even placed.
  zero->SetRun(false);
  zero->transform().setPosition({7, 7, 7});
  frame();
  expectVecNear(zero->transform().position(), {7, 7, 7}, 0);
}

// Ends of the spline for each loop type. The animator starts at 0.999 and moves 0.002 a step.
struct EndCase {
  const char* name;
  LoopType loop;
  bool looped;
  bool resetAtEnd;
  float tAfter;
  int completions;
  bool reverseAfter;
};

class EndOfSpline : public AnimatorFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfSpline, HandlesTheEndForItsLoopType) {
  const EndCase& c = GetParam();
  TRSpline* s =
      c.looped
          ? makeSpline({{-10, 0, 0}, {0, 0, 0}, {40, 0, 10}, {40, 0, 40}, {0, 0, 40}, {-10, 0, 30}},
                       true)
          : makeStraight();
  TRSplineAnimator* a = makeAnimator(s, 0.1f * s->Length(), 0.999f);
  a->SetLoop(c.loop);
  a->SetResetAtEnd(c.resetAtEnd);
  frame();
  EXPECT_NEAR(a->tVal(), c.tAfter, 1e-5f);
  EXPECT_EQ(completions(a), c.completions);
  EXPECT_EQ(log->finished, c.completions);
  if (c.completions) {
    EXPECT_EQ(log->lastFinished, s);
  }
  EXPECT_EQ(a->InReverse(), c.reverseAfter);
  EXPECT_EQ(a->Spline(), s);
}

INSTANTIATE_TEST_SUITE_P(
    LoopTypes, EndOfSpline,
    ::testing::Values(EndCase{"None", LoopType::None, false, false, 1.0f, 1, false},
                      EndCase{"NoneReset", LoopType::None, false, true, 0.0f, 1, false},
                      EndCase{"CircularOpen", LoopType::Circular, false, false, 0.0f, 1, false},
                      EndCase{"CircularLooped", LoopType::Circular, true, false, 0.001f, 0, false},
                      EndCase{"NoneLooped", LoopType::None, true, false, 1.0f, 1, false},
                      EndCase{"Reverse", LoopType::Reverse, false, false, 1.0f, 1, true}),
    [](const ::testing::TestParamInfo<EndCase>& p) { return std::string(p.param.name); });

TEST_F(AnimatorFixture, StoppedAtTheEndRepeatsTheEndEveryStep) {
  TRSplineAnimator* a = makeAnimator(makeStraight(), 10, 0.999f);
  frame(3);
  EXPECT_EQ(a->tVal(), 1.0f);
  EXPECT_EQ(completions(a), 3);
  EXPECT_EQ(log->finished, 3);
}

TEST_F(AnimatorFixture, ReverseLoopBouncesBetweenTheEnds) {
  TRSplineAnimator* a = makeAnimator(makeStraight(), 10, 0.999f);
  a->SetLoop(LoopType::Reverse);
  frame();
  ASSERT_TRUE(a->InReverse());
  frame();
  EXPECT_NEAR(a->tVal(), 0.998f, 1e-6f);
  expectVecNear(a->transform().position(), {99.8f, 0, 0}, 1e-3f);
  // Facing the way it travels now.
  EXPECT_NEAR(a->transform().localEulerAngles().y, 270, 1e-2f);
  a->SetT(0.001f);
  frame();
  EXPECT_EQ(a->tVal(), 0.0f);
  EXPECT_FALSE(a->InReverse());
  EXPECT_EQ(completions(a), 2);
}

TEST_F(AnimatorFixture, DisableAtEndSwitchesTheObjectOff) {
  TRSplineAnimator* a = makeAnimator(makeStraight(), 10, 0.999f);
  a->SetDisableAtEnd(true);
  frame();
  EXPECT_FALSE(a->object().activeSelf());
  EXPECT_EQ(completions(a), 1);
}

// Spline A (length 100) runs into an anchor at t = 0.4 of spline B (length 50).
class Junction : public AnimatorFixture {
 protected:
  void SetUp() override {
    a = makeStraight("A");
    b = makeSpline({{-25, 0, 10}, {0, 0, 10}, {25, 0, 10}, {50, 0, 10}, {75, 0, 10}}, false,
                   SplineParameterization::Uniform, "B");
    eng::SceneObject* anchorObj = e.createObject("Anchor", &b->object());
    anchor = anchorObj->addComponent<TRAnchorNode>();
    anchor->SettVal(0.4f);
    ASSERT_NEAR(b->Length(), 50, 1e-3f);
  }
  void weldLastPoint() { a->GetControlPoint(a->Count() - 2)->SetWeld(&anchor->object()); }
  void weldFirstPoint() { a->GetControlPoint(1)->SetWeld(&anchor->object()); }

  TRSpline* a = nullptr;
  TRSpline* b = nullptr;
  TRAnchorNode* anchor = nullptr;
};

TEST_F(Junction, ForwardOvershootIsCarriedDividedByBothLengths) {
  weldLastPoint();
  TRSplineAnimator* anim = makeAnimator(a, 10, 1.02f);
  const float r = anim->CheckForJunction();
  EXPECT_NEAR(r, 0.0002f, 1e-7f);
  EXPECT_EQ(anim->Spline(), b);
  EXPECT_EQ(anim->SplineObject(), &b->object());
  EXPECT_NEAR(anim->tVal(), 0.4f + 0.0002f / 50, 1e-7f);
  EXPECT_EQ(log->splineSet, 1);
  EXPECT_FALSE(anim->InReverse());
}

TEST_F(Junction, SteppingAcrossTheWeldContinuesOnTheOtherSpline) {
  weldLastPoint();
  TRSplineAnimator* anim = makeAnimator(a, 10, 0.999f);
  frame();
  EXPECT_EQ(anim->Spline(), b);
  EXPECT_NEAR(anim->tVal(), 0.4f, 1e-5f);
  expectVecNear(anim->transform().position(), {20, 0, 10}, 1e-3f);
  EXPECT_EQ(completions(anim), 0);
}

TEST_F(Junction, ReverseJunctionAndRestoredReverse) {
  weldFirstPoint();
  TRSplineAnimator* anim = makeAnimator(a, 10, -0.02f);
  anim->SetInReverse(true);
  EXPECT_NEAR(anim->CheckForJunction(), 0.0002f, 1e-7f);
  EXPECT_EQ(anim->Spline(), b);
  EXPECT_NEAR(anim->tVal(), 0.4f - 0.0002f / 50, 1e-7f);
  EXPECT_TRUE(anim->InReverse());

  // A branch taken in reverse turns reverse back on at the next forward junction.
  weldLastPoint();
  anim->SetSpline(a);
  anim->SetInReverse(false);
  anim->SetRestoreReverseOnJunction(true);
  anim->SetT(1.02f);
  anim->CheckForJunction();
  EXPECT_NEAR(anim->tVal(), 0.4f - 0.0002f / 50, 1e-7f);
  EXPECT_TRUE(anim->InReverse());
  EXPECT_FALSE(anim->RestoreReverseOnJunction());
}

TEST_F(Junction, WeldWithoutANodeIsNoJunction) {
  a->GetControlPoint(a->Count() - 2)->SetWeld(e.createObject("Bare"));
  TRSplineAnimator* anim = makeAnimator(a, 10, 1.02f);
  EXPECT_EQ(anim->CheckForJunction(), 0);
  EXPECT_EQ(anim->Spline(), a);
  EXPECT_EQ(log->splineSet, 0);
}

TEST_F(AnimatorFixture, SplineSetOnlyWhenTheFollowedObjectChanges) {
  TRSpline* s1 = makeStraight("One");
  TRSpline* s2 = makeStraight("Two", 5);
  TRSplineAnimator* a = makeAnimator(s1, 0, 0.3f);
  a->SetSplineObject(&s1->object());
  a->SetSpline(s1);
  EXPECT_EQ(log->splineSet, 0);
  a->SetSpline(s2);
  EXPECT_EQ(log->splineSet, 1);
  EXPECT_EQ(a->Spline(), s2);
  EXPECT_EQ(a->tVal(), 0.3f);  // the parameter is kept
  a->SetSplineObject(nullptr);
  EXPECT_EQ(log->splineSet, 2);
  EXPECT_EQ(a->Spline(), nullptr);
  a->SetSpline(nullptr);
  EXPECT_EQ(log->splineSet, 2);
  // Named messages reach the same operations.
  TRSpline* arg = s1;
  EXPECT_TRUE(eng::Engine::sendMessage(a->object(), "SetSpline", eng::Arg::of(arg),
                                       eng::SendOptions::RequireReceiver));
  float t = 0.75f;
  eng::Engine::sendMessage(a->object(), "SetT", eng::Arg::of(t), eng::SendOptions::RequireReceiver);
  EXPECT_EQ(a->Spline(), s1);
  EXPECT_EQ(a->tVal(), 0.75f);
  EXPECT_EQ(log->splineSet, 3);
}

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

TEST_F(AnimatorFixture, ResetAtEndReturnsFromABranchToTheRootSpline) {
  TRSpline* root = makeStraight("Root");
  eng::SceneObject* fork = e.createObject("Fork", &root->object());
  fork->addComponent<TrelvoPro::TRBranchNode>();
  TRSpline* branch = makeStraight("Branch", 20);
  branch->object().setParent(fork, false);
  TRSplineAnimator* a = makeAnimator(branch, 10, 0.999f);
  a->SetResetAtEnd(true);
  frame();
  EXPECT_EQ(a->Spline(), root);
  EXPECT_EQ(a->tVal(), 0);
  EXPECT_EQ(log->splineSet, 1);
  EXPECT_EQ(completions(a), 1);
  EXPECT_EQ(log->lastFinished, root);
}

TEST_F(AnimatorFixture, EditedSplineReplacesFollowersAndDestroyAnnouncesTheEnd) {
  TRSpline* s = makeStraight();
  TRSpline* other = makeStraight("Other", 9);
  TRSplineAnimator* a = makeAnimator(s, 0, 0.5f);
  TRSplineSignalManager& sm = TRSplineSignalManager::Instance();
  const TrelvoPro::TRCallback<TRSpline*> edited(a, &TRSplineAnimator::OnSplineEdited);
  EXPECT_TRUE(sm.IsCallbackRegistered(TRSplineSignalManager::kSplineEdited, edited));
  sm.EmitSignal<TRSpline*>(TRSplineSignalManager::kSplineEdited, other);
  expectVecNear(a->transform().position(), {0, 0, 0}, 0);
  sm.EmitSignal<TRSpline*>(TRSplineSignalManager::kSplineEdited, s);
  expectVecNear(a->transform().position(), {50, 0, 0}, 1e-3f);

  e.destroy(&a->object());
  frame();
  EXPECT_EQ(completions(a), 1);
  EXPECT_FALSE(sm.IsCallbackRegistered(TRSplineSignalManager::kSplineEdited, edited));
  EXPECT_FALSE(eng::Log::contains("Failed trying to dispatch", eng::LogLevel::Error));
}

}  // namespace
}  // namespace splinetest
