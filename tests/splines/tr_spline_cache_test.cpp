// Evaluation keeps the control points' positions and lengths between calls; every way the scene
// can change under it must show in the next evaluation.
#include "spline_fixture.h"

namespace splinetest {
namespace {

class SplineCache : public SplineFixture {
 protected:
  eng::Vec3 at(TRSpline* s, float t) {
    eng::Vec3 p(-999);
    EXPECT_TRUE(s->Evaluate(t, p));
    return p;
  }
};

TEST_F(SplineCache, MovingAPointOrAnAncestorShowsAtOnce) {
  TRSpline* s = makeStraight();
  expectVecNear(at(s, 0.5f), {50, 0, 0}, 1e-4f);
  // Raise the middle point: on the straight uniform spline t = 0.5 is that point.
  s->GetControlPoint(2)->transform().setPosition({50, 10, 0});
  expectVecNear(at(s, 0.5f), {50, 10, 0}, 1e-4f);
  // Move the spline's own object: every point moves with it.
  s->object().transform().setPosition({0, 0, 5});
  expectVecNear(at(s, 0.5f), {50, 10, 5}, 1e-4f);
  // An unrelated object moving does not disturb anything.
  e.createObject("Car")->transform().setPosition({1, 2, 3});
  expectVecNear(at(s, 0.5f), {50, 10, 5}, 1e-4f);
}

TEST_F(SplineCache, ReparentingTheSplineUnderAMovedObjectShows) {
  TRSpline* s = makeStraight();
  eng::SceneObject* holder = e.createObject("Holder");
  holder->transform().setPosition({0, 100, 0});
  expectVecNear(at(s, 0.5f), {50, 0, 0}, 1e-4f);
  s->object().setParent(holder, false);
  expectVecNear(at(s, 0.5f), {50, 100, 0}, 1e-4f);
  holder->transform().setPosition({0, 200, 0});
  expectVecNear(at(s, 0.5f), {50, 200, 0}, 1e-4f);
}

TEST_F(SplineCache, ChangedLengthsAndDestroyedPointsShow) {
  TRSpline* s = makeStraight();
  int idx = 0;
  float segT = 0;
  ASSERT_TRUE(s->FindSegmentForT(0.25f, idx, segT));
  EXPECT_EQ(idx, 1);
  EXPECT_NEAR(segT, 0.5f, 1e-5f);
  // Segment 1 made to measure 75 of the 100: t = 0.25 is a third of the way along it.
  s->SetPointLength(2, 75);
  s->SetPointLength(3, 25);
  ASSERT_TRUE(s->FindSegmentForT(0.25f, idx, segT));
  EXPECT_NEAR(segT, 1.0f / 3.0f, 1e-5f);
  // The same through the field, as scene data or a script would write it.
  setField(*s->GetControlPoint(2), "m_length", 50.0f);
  setField(*s->GetControlPoint(3), "m_length", 50.0f);
  ASSERT_TRUE(s->FindSegmentForT(0.25f, idx, segT));
  EXPECT_NEAR(segT, 0.5f, 1e-5f);
  // A point destroyed: segments that need it fail, at the end of the frame it goes.
  e.destroy(&s->GetControlPoint(3)->object());
  e.step(0.02f);
  eng::Vec3 p;
  EXPECT_FALSE(s->Evaluate(0.9f, p));
}

TEST_F(SplineCache, AddedPointsJoinTheCurve) {
  eng::SceneObject* o = e.createObject("Built");
  TRSpline* s = o->addComponent<TRSpline>();
  s->SetParameterization(SplineParameterization::Uniform);
  s->AddPoint({0, 0, 0}, "");
  s->AddPoint({10, 0, 0}, "");
  expectVecNear(at(s, 1.0f), {10, 0, 0}, 1e-4f);
  s->AddPoint({20, 0, 0}, "");
  expectVecNear(at(s, 1.0f), {20, 0, 0}, 1e-4f);
}

}  // namespace
}  // namespace splinetest
