// Stepping an animator along splines: velocity and acceleration, ends of splines, junctions,
// following another spline, edits and destruction.
#include "animator_fixture.h"
#include "splines/tr_anchor_node.h"
#include "splines/tr_branch_node.h"

namespace splinetest {
namespace {

using LoopType = TRSplineAnimator::LoopType;
using TrelvoPro::TRAnchorNode;

// Checks one step against the hand-worked figure, then a run of steps, so that an error which
// builds up from step to step shows as well.
TEST_F(AnimatorFixture, StepAdvancesByDistanceOverLengthAndPlacesTheObject) {
  TRSpline* s = makeStraight();
  ASSERT_NEAR(s->Length(), 100, 1e-3f);
  TRSplineAnimator* a = makeAnimator(s, 10);
  frame();
  // 10 * 0.02 / 100; not adaptive: 0.2 * 0.01 / 100 is below 0.001.
  EXPECT_NEAR(a->tVal(), 0.002f, 1e-7f);
  // PrevTVal is expected to hold the parameter the step started from, here 0, and not the one it
  // reached.
  EXPECT_EQ(a->PrevTVal(), 0);
  expectVecNear(a->transform().position(), {0.2f, 0, 0}, 1e-4f);
  // Travelling along +X: heading 90, level.
  expectVecNear(a->transform().localEulerAngles(), {0, 90, 0}, 1e-3f);
  // Four more steps make five in all: 5 * 0.002 = 0.01.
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
  // Every case gets its own spline and animator, both destroyed at the end of the round, so no
  // velocity or parameter carries over into the next one.
  for (const Case& c : cases) {
    TRSpline* s = makeStraight();
    TRSplineAnimator* a = makeAnimator(s, c.v0);
    a->SetAcceleration(c.acc);
    a->SetMaxVelocity(c.maxV);
    a->SetLoop(LoopType::Reverse);  // long runs bounce instead of stopping
    frame(c.steps);
    // A velocity held at its target, or never changed, can be compared exactly; one summed from
    // many small increments carries rounding. The last case shows that the limit binds only under
    // acceleration: with acc 0 the velocity stays 4 although maxV is 1.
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
  // The tolerance is tight enough to tell this from a whole step at the new velocity, which would
  // give 0.04 * 0.02 / 100 = 0.000008.
  EXPECT_NEAR(a->tVal(), 0.000004f, 1e-9f);
}

TEST_F(AnimatorFixture, StandingStillIsRePlacedAndNeverEnds) {
  TRSpline* s = makeStraight();
  TRSplineAnimator* zero = makeAnimator(s, 0, 0.5f, "Zero");
  // Starts on the end itself, so a step that took t = 1 for an arrival would raise a completion. A
  // negative velocity leaves t where it is.
  TRSplineAnimator* backwards = makeAnimator(s, -5, 1.0f, "Backwards");
  // Moved off the curve on purpose: only a step that places the object even at velocity 0 brings
  // it back to (50, 0, 0), halfway along the 100 units.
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
  // Zero tolerance, because nothing may have written to the transform at all.
  expectVecNear(zero->transform().position(), {7, 7, 7}, 0);
}

// Ends of the spline for each loop type. The animator starts at 0.999 and moves 0.002 a step.
struct EndCase {
  const char* name;
  LoopType loop;
  bool looped;
  bool resetAtEnd;
  // Expected state after a single step, which would take t to 1.001 if nothing handled the end.
  float tAfter;
  int completions;
  bool reverseAfter;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of its raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

class EndOfSpline : public AnimatorFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfSpline, HandlesTheEndForItsLoopType) {
  const EndCase& c = GetParam();
  TRSpline* s =
      c.looped
          ? makeSpline({{-10, 0, 0}, {0, 0, 0}, {40, 0, 10}, {40, 0, 40}, {0, 0, 40}, {-10, 0, 30}},
                       true)
          : makeStraight();
  // Tying the speed to the length makes the step 0.1 * 0.02 = 0.002 of the parameter on either
  // spline, so open and looped cases share the same numbers.
  TRSplineAnimator* a = makeAnimator(s, 0.1f * s->Length(), 0.999f);
  a->SetLoop(c.loop);
  a->SetResetAtEnd(c.resetAtEnd);
  frame();
  EXPECT_NEAR(a->tVal(), c.tAfter, 1e-5f);
  EXPECT_EQ(completions(a), c.completions);
  EXPECT_EQ(log->finished, c.completions);
  // The last finished spline means something only in cases where a finish was announced.
  if (c.completions) {
    EXPECT_EQ(log->lastFinished, s);
  }
  EXPECT_EQ(a->InReverse(), c.reverseAfter);
  EXPECT_EQ(a->Spline(), s);
}

// The loop type decides, not the shape alone: NoneLooped stops at 1 on a closed spline. Circular
// on a closed spline keeps the overshoot (1.001 becomes 0.001) and completes nothing, while on an
// open one it goes to exactly 0 and counts a completion.
INSTANTIATE_TEST_SUITE_P(
    LoopTypes, EndOfSpline,
    ::testing::Values(EndCase{"None", LoopType::None, false, false, 1.0f, 1, false},
                      EndCase{"NoneReset", LoopType::None, false, true, 0.0f, 1, false},
                      EndCase{"CircularOpen", LoopType::Circular, false, false, 0.0f, 1, false},
                      EndCase{"CircularLooped", LoopType::Circular, true, false, 0.001f, 0, false},
                      EndCase{"NoneLooped", LoopType::None, true, false, 1.0f, 1, false},
                      EndCase{"Reverse", LoopType::Reverse, false, false, 1.0f, 1, true}),
    [](const ::testing::TestParamInfo<EndCase>& p) { return std::string(p.param.name); });

// The animator keeps running after it arrives: each step overshoots 1, is held there and announces
// the end again. A listener must therefore expect one call per step, not one per arrival.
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
  // The overshoot of the bounce is dropped, not reflected: t was held at 1, and the next step
  // takes off 0.002.
  EXPECT_NEAR(a->tVal(), 0.998f, 1e-6f);
  expectVecNear(a->transform().position(), {99.8f, 0, 0}, 1e-3f);
  // Facing the way it travels now.
  EXPECT_NEAR(a->transform().localEulerAngles().y, 270, 1e-2f);
  // Half a step from the start, so the next step would reach -0.001; it is held at 0 and the
  // direction turns forward again. Each end counts one completion, two in all.
  a->SetT(0.001f);
  frame();
  EXPECT_EQ(a->tVal(), 0.0f);
  EXPECT_FALSE(a->InReverse());
  EXPECT_EQ(completions(a), 2);
}

// Switching the object off does not swallow the completion: both are expected from the same step.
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
    // Evenly spaced points with uniform knots make t proportional to distance. The outer two are
    // phantoms, so the curve runs from x = 0 to 50 and t = 0.4 lies at (20, 0, 10).
    b = makeSpline({{-25, 0, 10}, {0, 0, 10}, {25, 0, 10}, {50, 0, 10}, {75, 0, 10}}, false,
                   SplineParameterization::Uniform, "B");
    eng::SceneObject* anchorObj = e.createObject("Anchor", &b->object());
    anchor = anchorObj->addComponent<TRAnchorNode>();
    anchor->SettVal(0.4f);
    ASSERT_NEAR(b->Length(), 50, 1e-3f);
  }
  // The first and last entries are phantom points off the curve, so the real ends are at 1 and
  // Count() - 2.
  void weldLastPoint() { a->GetControlPoint(a->Count() - 2)->SetWeld(&anchor->object()); }
  void weldFirstPoint() { a->GetControlPoint(1)->SetWeld(&anchor->object()); }

  TRSpline* a = nullptr;
  TRSpline* b = nullptr;
  TRAnchorNode* anchor = nullptr;
};

TEST_F(Junction, ForwardOvershootIsCarriedDividedByBothLengths) {
  weldLastPoint();
  TRSplineAnimator* anim = makeAnimator(a, 10, 1.02f);
  // Called directly, without a frame, so that no step adds to t. An overshoot of 0.02 over length
  // 100 gives 0.0002, and that over 50 adds 0.000004 to the anchor's 0.4.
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
  // The junction is taken instead of the end, so passing the last point of A completes nothing.
  EXPECT_EQ(completions(anim), 0);
}

TEST_F(Junction, ReverseJunctionAndRestoredReverse) {
  weldFirstPoint();
  // Mirror of the forward case: t lies 0.02 before the start, the returned remainder is still
  // positive, and it is subtracted from 0.4 because travel goes on in reverse.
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
  // With reverse explicitly off, only this flag can turn it on. The direction changes before the
  // remainder is applied, hence the minus below, and the flag is used up by the one junction.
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
  // Zero is the answer for no junction; the spline stays the same and no change is announced.
  EXPECT_EQ(anim->CheckForJunction(), 0);
  EXPECT_EQ(anim->Spline(), a);
  EXPECT_EQ(log->splineSet, 0);
}

TEST_F(AnimatorFixture, SplineSetOnlyWhenTheFollowedObjectChanges) {
  TRSpline* s1 = makeStraight("One");
  TRSpline* s2 = makeStraight("Two", 5);
  TRSplineAnimator* a = makeAnimator(s1, 0, 0.3f);
  // Setting the spline already followed, by object or by component, must stay silent; so must
  // setting null twice further down.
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
  // The third change is the message going from no spline to s1; setting the parameter announces
  // nothing.
  EXPECT_EQ(log->splineSet, 3);
}

TEST_F(AnimatorFixture, ResetAtEndReturnsFromABranchToTheRootSpline) {
  TRSpline* root = makeStraight("Root");
  eng::SceneObject* fork = e.createObject("Fork", &root->object());
  fork->addComponent<TrelvoPro::TRBranchNode>();
  TRSpline* branch = makeStraight("Branch", 20);
  // The hierarchy is Root, Fork with its branch node, then Branch; the reset climbs it from the
  // branch to the root.
  branch->object().setParent(fork, false);
  TRSplineAnimator* a = makeAnimator(branch, 10, 0.999f);
  a->SetResetAtEnd(true);
  frame();
  EXPECT_EQ(a->Spline(), root);
  EXPECT_EQ(a->tVal(), 0);
  EXPECT_EQ(log->splineSet, 1);
  EXPECT_EQ(completions(a), 1);
  // The finish is reported with the spline the animator has returned to, not the branch whose end
  // it reached.
  EXPECT_EQ(log->lastFinished, root);
}

TEST_F(AnimatorFixture, EditedSplineReplacesFollowersAndDestroyAnnouncesTheEnd) {
  TRSpline* s = makeStraight();
  TRSpline* other = makeStraight("Other", 9);
  TRSplineAnimator* a = makeAnimator(s, 0, 0.5f);
  TRSplineSignalManager& sm = TRSplineSignalManager::Instance();
  // Built separately from the registered callback, yet it has to match it: callbacks compare by
  // their target and method.
  const TrelvoPro::TRCallback<TRSpline*> edited(a, &TRSplineAnimator::OnSplineEdited);
  EXPECT_TRUE(sm.IsCallbackRegistered(TRSplineSignalManager::kSplineEdited, edited));
  // No frame has run, so the object is still at the origin. An edit to another spline leaves it
  // there, while an edit to its own places it at once, without a step.
  sm.EmitSignal<TRSpline*>(TRSplineSignalManager::kSplineEdited, other);
  expectVecNear(a->transform().position(), {0, 0, 0}, 0);
  sm.EmitSignal<TRSpline*>(TRSplineSignalManager::kSplineEdited, s);
  expectVecNear(a->transform().position(), {50, 0, 0}, 1e-3f);

  e.destroy(&a->object());
  frame();
  // Destruction announces an end although t never left 0.5. The registration must go with the
  // animator, or later edits would still be sent to it.
  EXPECT_EQ(completions(a), 1);
  EXPECT_FALSE(sm.IsCallbackRegistered(TRSplineSignalManager::kSplineEdited, edited));
  EXPECT_FALSE(eng::Log::contains("Failed trying to dispatch", eng::LogLevel::Error));
}

}  // namespace
}  // namespace splinetest
