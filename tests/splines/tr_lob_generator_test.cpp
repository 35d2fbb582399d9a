// Lob generator: building the arcs, starting (with and without delay), moving arcs, and flying a
// body over two arcs to the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "node_test_support.h"
#include "platform/media/line_renderer.h"
#include "splines/tr_lob_generator.h"
#include "splines/tr_point_node.h"
#include "splines/tr_signal_manager.h"

namespace TrelvoPro::testing {
namespace {

class LobGeneratorTest : public NodeTest {
 protected:
  eng::SceneObject* Locator(const std::string& name, eng::Vec3 pos) {
    eng::SceneObject* o = e.createObject(name);
    o->transform().setPosition(pos);
    return o;
  }
  TRLobPath Path(eng::SceneObject* start, std::vector<eng::SceneObject*> ends, float height) {
    TRLobPath p;
    p.m_startLocator = start;
    for (eng::SceneObject* o : ends) p.m_endLocators.emplace_back(o);
    // Equal bounds leave the random height a single value, which makes the midpoint predictable.
    p.m_minMidPointHeight = height;
    p.m_maxMidPointHeight = height;
    return p;
  }
  // A generator on an object without an animator: nothing happens until the test says so.
  TRLobGenerator* BareGenerator() {
    return e.createObject("Thrower")->addComponent<TRLobGenerator>();
  }
  // The index counts the outer points as well. In a generated arc of five points, 1, 2 and 3 are
  // the start, midpoint and end of the flight, while 0 and 4 are the outer points named Start and
  // End.
  static eng::Vec3 PointPos(TRSpline* s, int i) {
    return s->GetControlPoint(i)->transform().position();
  }
  static void ExpectNear(const eng::Vec3& a, const eng::Vec3& b, float tol, const char* what) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], tol) << what << " axis " << k;
  }
};

TEST_F(LobGeneratorTest, ArcRunsFromStartOverTheRaisedMidpointToTheEnd) {
  eng::SceneObject* a = Locator("A", {0, 0, 0});
  eng::SceneObject* b = Locator("B", {10, 0, 0});
  struct Case {
    float fraction;
    eng::Vec3 up;
    eng::Vec3 mid;  // by hand: start + (end - start) * fraction + up * 2
  } cases[] = {
      {0.5f, {0, 1, 0}, {5, 2, 0}},
      {0.25f, {0, 1, 0}, {2.5f, 2, 0}},
      {0.5f, {0, 0, 1}, {5, 0, 2}},
  };
  TRLobGenerator* gen = BareGenerator();
  for (const Case& c : cases) {
    TRLobPath p = Path(a, {b}, 2);
    p.m_normalizedMidPointDistance = c.fraction;
    p.m_up = c.up;
    gen->LobPaths() = {p};
    // GenerateLob appends to this list, so it is emptied to make index 0 the arc of the current
    // case.
    gen->GeneratedPaths().clear();
    gen->GenerateLob(false, false, false);
    ASSERT_EQ(gen->GeneratedPaths().size(), 1u);
    TRSpline* s = gen->GeneratedPaths()[0].Spline();
    ASSERT_EQ(s->Count(), 5);
    ExpectNear(PointPos(s, 1), {0, 0, 0}, 1e-5f, "start");
    ExpectNear(PointPos(s, 2), c.mid, 1e-5f, "midpoint");
    ExpectNear(PointPos(s, 3), {10, 0, 0}, 1e-5f, "end");
    // The locators are 10 apart in a straight line, so an arc through a raised midpoint has to be
    // longer.
    EXPECT_GT(s->Length(), 10);
    EXPECT_FLOAT_EQ(gen->GeneratedPaths()[0].MidPointHeight(), 2);
  }
}

TEST_F(LobGeneratorTest, ArcsAreNamedAndKeptUnderTheSharedRoot) {
  eng::SceneObject* a = Locator("A", {0, 0, 0});
  eng::SceneObject* b = Locator("B", {10, 0, 0});
  TRLobGenerator* gen = BareGenerator();
  // Two paths between the same locators in opposite directions: one GenerateLob call makes one arc
  // for each, numbered in path order.
  gen->LobPaths() = {Path(a, {b}, 1), Path(b, {a}, 1)};
  gen->GenerateLob(false, false, false);
  eng::SceneObject* root = e.find("TrelvoLobPaths");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(TRLobGenerator::SplineRoot(), root);
  EXPECT_EQ(root->transform().position(), eng::Vec3(0));
  ASSERT_EQ(gen->GeneratedPaths().size(), 2u);
  const char* names[] = {"TRLobPath000", "TRLobPath001"};
  for (size_t i = 0; i < 2; ++i) {
    TRSpline* s = gen->GeneratedPaths()[i].Spline();
    EXPECT_EQ(s->object().name(), names[i]);
    EXPECT_EQ(s->object().parent(), root);
    EXPECT_TRUE(s->IsCurrentVersion());
    EXPECT_EQ(s->GetControlPoint(0)->object().name(), "Start");
    EXPECT_EQ(s->GetControlPoint(2)->object().name(), "Pt_002");
    EXPECT_EQ(s->GetControlPoint(4)->object().name(), "End");
  }
  // A second generator shares the root.
  BareGenerator();
  EXPECT_EQ(TRLobGenerator::SplineRoot(), root);
}

TEST_F(LobGeneratorTest, HeightIsDrawnWithinItsRange) {
  eng::SceneObject* a = Locator("A", {0, 0, 0});
  eng::SceneObject* b = Locator("B", {10, 0, 0});
  TRLobGenerator* gen = BareGenerator();
  TRLobPath p = Path(a, {b}, 0);
  p.m_minMidPointHeight = 1;
  p.m_maxMidPointHeight = 3;
  gen->LobPaths() = {p};
  // The arcs pile up in the generated list, giving 50 separate draws to check below.
  for (int i = 0; i < 50; ++i) gen->GenerateLob(false, false, false);
  for (const TRGeneratedPath& g : gen->GeneratedPaths()) {
    EXPECT_GE(g.MidPointHeight(), 1);
    EXPECT_LE(g.MidPointHeight(), 3);
    // Both locators lie at y = 0, so the midpoint's y is the drawn height itself and must agree
    // with the value the path reports.
    EXPECT_NEAR(PointPos(g.Spline(), 2).y, g.MidPointHeight(), 1e-5f);
  }
}

TEST_F(LobGeneratorTest, EndLocatorIsChosenUniformly) {
  eng::SceneObject* a = Locator("A", {0, 0, 0});
  std::vector<eng::SceneObject*> ends = {Locator("E0", {10, 0, 0}), Locator("E1", {0, 0, 10}),
                                         Locator("E2", {-10, 0, 0})};
  TRLobGenerator* single = BareGenerator();
  // With a single candidate the index has to be 0 on each draw. The locator used is not the first
  // of the ends vector, which shows that the index refers to the path's own list.
  single->LobPaths() = {Path(a, {ends[1]}, 1)};
  for (int i = 0; i < 20; ++i) single->GenerateLob(false, false, false);
  for (const TRGeneratedPath& g : single->GeneratedPaths()) {
    EXPECT_EQ(g.EndIndex(), 0);
    ExpectNear(PointPos(g.Spline(), 3), {0, 0, 10}, 1e-5f, "single end");
  }

  TRLobGenerator* gen = BareGenerator();
  gen->LobPaths() = {Path(a, ends, 1)};
  const int n = 900;
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < n; ++i) {
    gen->GenerateLob(false, false, false);
    // The newest arc is at the back, because generated paths are appended.
    TRGeneratedPath& g = gen->GeneratedPaths().back();
    ASSERT_GE(g.EndIndex(), 0);
    ASSERT_LT(g.EndIndex(), 3);
    ++counts[g.EndIndex()];
    ExpectNear(PointPos(g.Spline(), 3),
               ends[static_cast<size_t>(g.EndIndex())]->transform().position(), 1e-5f,
               "chosen end");
    // Removes the arc's object at once, so that 900 arcs do not build up in the scene. The entry
    // stays in the list, but its spline must not be used after this.
    e.destroyImmediate(&g.Spline()->object());
  }
  // p = 1/3 each; sd of the share = sqrt(p(1-p)/n) = 0.0157; bounds are 4 sd.
  for (int k = 0; k < 3; ++k) {
    // With n = 900 the expected count is 300 and the accepted range runs from about 243 to 357.
    // The fixture seeds the random generator, so the draws start from the same state on each run.
    EXPECT_GT(counts[k], n * (1.0 / 3 - 0.063)) << "end " << k;
    EXPECT_LT(counts[k], n * (1.0 / 3 + 0.063)) << "end " << k;
  }
}

TEST_F(LobGeneratorTest, LobWithoutDelayStartsAtOnceWithDelayWaitsForFixedSteps) {
  eng::SceneObject* a = Locator("A", {0, 0, 0});
  eng::SceneObject* b = Locator("B", {10, 0, 0});
  TRLobGenerator* gen = BareGenerator();
  gen->SetInitialVelocity(4);
  gen->LobPaths() = {Path(a, {b}, 2)};
  gen->GenerateLob(false, false, false);
  TRSpline* arc = gen->GeneratedPaths()[0].Spline();

  TRSplineAnimator* now = MakeAnimator("Now", nullptr);
  // A negative delay selects the generator's own setting instead of an explicit wait. As that is
  // 0, the animator gets its arc, speed and running state within this call.
  gen->Lob(now, -1);  // Delay is 0
  ASSERT_EQ(gen->LobAnimators().size(), 1u);
  EXPECT_TRUE(gen->LobAnimators()[0].Active);
  EXPECT_EQ(now->Spline(), arc);
  EXPECT_TRUE(now->Run());
  EXPECT_FLOAT_EQ(now->Velocity(), 4);
  EXPECT_FLOAT_EQ(now->tVal(), 0);

  TRSplineAnimator* later = MakeAnimator("Later", nullptr);
  later->SetUpdateMethod(TRSplineAnimator::UpdateMethodType::Frame);
  // An explicit delay overrides the generator's setting. The entry is listed right away but stays
  // inactive, and the animator has no spline until the timer has run out.
  gen->Lob(later, 0.5f);
  // This reference is used only before the frames below run; afterwards the entry is looked up
  // again by index, because changes to a container can invalidate references into it.
  TRLobAnimator& waiting = gen->LobAnimators()[1];
  EXPECT_FALSE(waiting.Active);
  EXPECT_FLOAT_EQ(waiting.DelayTimer, 0.5f);
  EXPECT_EQ(later->Spline(), nullptr);
  // 24 steps of 0.02 s stop just short of the 0.5 s delay and three more go just past it. The gap
  // on both sides keeps rounding in the timer from deciding the result.
  e.advance(24, 0.02f);  // 0.48 s
  EXPECT_FALSE(gen->LobAnimators()[1].Active);
  e.advance(3, 0.02f);  // 0.54 s
  EXPECT_TRUE(gen->LobAnimators()[1].Active);
  // Both animators fly the same arc, since the generator has one path.
  EXPECT_EQ(later->Spline(), arc);
  EXPECT_FLOAT_EQ(later->Velocity(), 4);
}

TEST_F(LobGeneratorTest, SplineVelocityDriftsTheArcsUntilALobStarts) {
  eng::SceneObject* a = Locator("A", {0, 0, 0});
  eng::SceneObject* b = Locator("B", {10, 0, 0});
  TRLobGenerator* gen = BareGenerator();
  gen->LobPaths() = {Path(a, {b}, 2)};
  gen->GenerateLob(false, false, false);
  eng::SceneObject& arc = gen->GeneratedPaths()[0].Spline()->object();
  // The velocity moves the arc's whole object, so the drift can be read from its transform: 1 unit
  // per second over three steps of 0.02 s is 0.06.
  gen->SetSplineVelocity({1, 0, 0});
  TRSplineAnimator* anim = MakeAnimator("Ball", nullptr);
  // The delay of 0.1 s is five fixed steps. The first three are checked for drift, and the next
  // five contain the start of the lob.
  gen->Lob(anim, 0.1f);
  e.advance(3, 0.02f);  // three fixed steps of drift while waiting
  EXPECT_NEAR(arc.transform().position().x, 0.06f, 1e-5f);
  e.advance(5, 0.02f);  // the lob starts within these and stops the drift
  EXPECT_EQ(gen->SplineVelocity(), eng::Vec3(0));
  // The exact distance drifted by now depends on the step in which the lob started, so the
  // position is recorded and merely has to stay the same.
  const float x = arc.transform().position().x;
  e.advance(5, 0.02f);
  EXPECT_FLOAT_EQ(arc.transform().position().x, x);
}

TEST_F(LobGeneratorTest, KeptUpdatedAxesFollowAMovingLocator) {
  eng::SceneObject* a = Locator("A", {0, 0, 0});
  eng::SceneObject* b = Locator("B", {10, 0, 0});
  TRLobGenerator* gen = BareGenerator();
  gen->LobPaths() = {Path(a, {b}, 2)};
  // The three flags choose the axes, x, y and z in that order, on which the arc keeps following
  // its locators.
  gen->GenerateLob(true, false, false);
  TRSpline* arc = gen->GeneratedPaths()[0].Spline();
  // Taken before the locator moves, to compare with the length after the update.
  const float length = arc->Length();
  b->transform().setPosition({12, 5, 0});
  e.advance(1, 0.02f);
  // By hand: end (12, 5, 0) and mid (12, 5, 0) * 6.5 / 13 + (0, 2, 0) = (6, 4.5, 0); only x
  // follows, y and z keep the points' values.
  ExpectNear(PointPos(arc, 3), {12, 0, 0}, 1e-5f, "end");
  // Without the y flag the midpoint keeps its height of 2 although the locator rose by 5.
  ExpectNear(PointPos(arc, 2), {6, 2, 0}, 1e-5f, "mid");
  ExpectNear(PointPos(arc, 1), {0, 0, 0}, 1e-5f, "start");
  EXPECT_FLOAT_EQ(arc->Length(), length);  // not measured again

  // Immediate removal makes the locator missing for the very next step, with the arc still set to
  // follow it.
  e.destroyImmediate(b);  // a missing locator ends the update quietly
  e.advance(1, 0.02f);
  ExpectNear(PointPos(arc, 3), {12, 0, 0}, 1e-5f, "end after locator removed");
}

TEST_F(LobGeneratorTest, PathWithoutLocatorsIsReportedAndNothingFliesIt) {
  TRLobGenerator* gen = BareGenerator();
  gen->LobPaths() = {TRLobPath{}};
  gen->GenerateLob(false, false, false);
  ASSERT_EQ(gen->GeneratedPaths().size(), 1u);
  // The failed path still gets an entry and a spline object, so the generated list stays parallel
  // to LobPaths, but the spline has no points.
  EXPECT_EQ(gen->GeneratedPaths()[0].Spline()->Count(), 0);
  EXPECT_TRUE(eng::Log::contains("needs a start locator and an end locator", eng::LogLevel::Error));
}

// A ball thrown downhill from A to B, then over a hump from B to C.
class LobFlightTest : public LobGeneratorTest {
 protected:
  void SetUp() override {
    LobGeneratorTest::SetUp();
    eng::SceneObject* a = Locator("A", {0, 5, 0});
    eng::SceneObject* b = Locator("B", {10, 0, 0});
    eng::SceneObject* c = Locator("C", {20, 0, 0});
    dust = e.createTemplate("Dust");
    ball = e.createObject("Ball");
    // The animator sits on the same object as the generator, which is what makes the generator lob
    // the ball by itself on its first update. BareGenerator leaves it out to prevent that.
    anim = ball->addComponent<TRSplineAnimator>();
    recorder = ball->addComponent<Recorder>();
    gen = ball->addComponent<TRLobGenerator>();
    gen->SetInitialVelocity(10);
    gen->SetGravity(5);
    gen->SetDestroyPathsOnComplete(true);
    // Only the first path has a hit effect, so exactly one Dust object is expected in the whole
    // flight.
    TRLobPath first = Path(a, {b}, 2);
    first.m_hitPfxTemplate = dust;
    first.m_hitPFXDestroyDelay = 1;
    gen->LobPaths() = {first, Path(b, {c}, 2)};
  }
  // Runs fixed steps until "LobComplete" arrives (or a time limit).
  void FlyToTheEnd() {
    // The limit of 1000 steps is 20 s of flight. It stops a lob that never completes from hanging
    // the run; the caller must then check lobCompletes.
    for (int i = 0; i < 1000 && recorder->lobCompletes == 0; ++i) {
      e.step(0.02f);
      // Looks for the effect after each step until one is found, then stops, so the recorded
      // position comes from the step in which it appeared. The Dust template itself is not
      // expected among the listed objects.
      if (dustSeenAt.empty())
        for (eng::SceneObject* o : e.allObjects(true))
          if (o->name() == "Dust") dustSeenAt.push_back(o->transform().position());
    }
  }
  int CountNamed(const std::string& name) const {
    int n = 0;
    for (eng::SceneObject* o : e.allObjects(true))
      if (o->name() == name) ++n;
    return n;
  }

  eng::SceneObject* dust = nullptr;
  eng::SceneObject* ball = nullptr;
  TRSplineAnimator* anim = nullptr;
  Recorder* recorder = nullptr;
  TRLobGenerator* gen = nullptr;
  std::vector<eng::Vec3> dustSeenAt;
};

TEST_F(LobFlightTest, FliesBothArcsLandsWithEffectAndCompletesOnce) {
  e.step(0.02f);  // first update: arcs generated and hidden, the ball lobbed
  ASSERT_EQ(gen->GeneratedPaths().size(), 2u);
  EXPECT_FALSE(
      gen->GeneratedPaths()[0].Spline()->object().getComponent<eng::LineRenderer>()->enabled());

  FlyToTheEnd();
  ASSERT_EQ(recorder->lobCompletes, 1);
  ExpectNear(ball->transform().position(), {20, 0, 0}, 1e-3f, "landed at C");
  // One finish message is needed for each arc, and entry 0 is the speed at the first landing.
  ASSERT_GE(recorder->finishVelocities.size(), 2u);
  // Downhill first arc: it lands faster than it was thrown, and the second arc starts with the
  // landing speed (not the initial one).
  EXPECT_GT(recorder->finishVelocities[0], 10.5f);
  EXPECT_LE(recorder->finishVelocities[0], 20.0f);  // the cap: initial velocity * 2 paths

  ASSERT_EQ(dustSeenAt.size(), 1u);
  ExpectNear(dustSeenAt[0], {10, 0, 0}, 1e-3f, "hit effect at the first landing");

  // Completing the lob empties both lists at once. The arcs' objects go with the following step,
  // which is why they are counted after it.
  EXPECT_TRUE(gen->LobAnimators().empty());
  EXPECT_TRUE(gen->GeneratedPaths().empty());
  e.step(0.02f);
  EXPECT_EQ(CountNamed("TRLobPath000"), 0);
  EXPECT_EQ(CountNamed("TRLobPath001"), 0);

  // The ball stays at the end of the finished arc; later end signals find no lob. The effect
  // goes a second after it was made.
  e.advance(60, 0.02f);
  EXPECT_EQ(recorder->lobCompletes, 1);
  EXPECT_EQ(CountNamed("Dust"), 0);
}

TEST_F(LobFlightTest, SecondArcStartsWithTheLandingVelocity) {
  e.step(0.02f);
  // Fetched while the list is still filled, as completing the lob clears it. The loop below uses
  // the pointer to recognise the change of arc.
  TRSpline* second = gen->GeneratedPaths()[1].Spline();
  float landing = -1;
  for (int i = 0; i < 1000 && anim->Spline() != second; ++i) {
    // Read before each step, so when the loop ends it holds the last speed seen on the first arc.
    landing = anim->Velocity();
    e.step(0.02f);
  }
  // The loop also ends at its step limit, so the change of arc has to be confirmed before the
  // speeds are compared.
  ASSERT_EQ(anim->Spline(), second);
  EXPECT_GT(anim->Velocity(), 10.5f);
  // At most one step of gravity (5 * 0.02) apart from the last velocity seen on the first arc.
  EXPECT_NEAR(anim->Velocity(), landing, 0.1f + 1e-4f);
}

TEST_F(LobFlightTest, DestroyingTheGeneratorRemovesItsArcsAndItsListener) {
  e.step(0.02f);
  // Proves that the arc exists first; otherwise the zero counts at the end would mean nothing.
  ASSERT_EQ(CountNamed("TRLobPath000"), 1);
  // Made while the generator is alive: the pair's identity without touching it later.
  const TRCallback<TRSplineAnimator*> listener(gen, &TRLobGenerator::OnSplineAnimComplete);
  TRSplineSignalManager& sm = TRSplineSignalManager::Instance();
  EXPECT_TRUE(sm.IsCallbackRegistered(TRSplineSignalManager::kSplineAnimComplete, listener));
  // This destroys the generator component, not the ball. Removal takes effect as frames run, so
  // two steps are given for the generator and then its arcs to go.
  e.destroy(gen);
  e.step(0.02f);
  e.step(0.02f);
  EXPECT_EQ(CountNamed("TRLobPath000"), 0);
  EXPECT_EQ(CountNamed("TRLobPath001"), 0);
  // The signal manager is a shared instance that outlives the engine of this test, so a listener
  // left behind would still be called for later animators.
  EXPECT_FALSE(sm.IsCallbackRegistered(TRSplineSignalManager::kSplineAnimComplete, listener));
}

}  // namespace
}  // namespace TrelvoPro::testing
