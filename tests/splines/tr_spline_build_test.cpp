// Building and measuring splines: AddPoint naming and phantom points, segment lookup, point
// parameters, coincident points and bad input.
#include <cmath>

#include "spline_fixture.h"
#include "splines/tr_node.h"

namespace splinetest {
namespace {

using TrelvoPro::TRPointNode;
using TrelvoPro::TRPointNodeRoot;

std::vector<std::string> childNames(const eng::SceneObject& o) {
  std::vector<std::string> out;
  for (const eng::SceneObject* c : o.children()) out.push_back(c->name());
  return out;
}

bool finite(const eng::Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST_F(SplineFixture, OneAddPointGivesThreeCoincidentPointsAndNoCurve) {
  TRSpline* s = e.createObject("Lob")->addComponent<TRSpline>();
  TRPointNode* p = s->AddPoint({3, 4, 5}, "");
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(s->Count(), 3);
  EXPECT_EQ(s->GetControlPoint(1), p);
  ASSERT_NE(s->PointRoot(), nullptr);
  const eng::SceneObject& root = s->PointRoot()->object();
  EXPECT_EQ(root.name(), "Control Points");
  EXPECT_EQ(root.parent(), &s->object());
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"Start", "Pt_001", "End"}));
  for (int i = 0; i < 3; ++i)
    expectVecNear(s->GetControlPoint(i)->transform().position(), {3, 4, 5}, 1e-6f);
  EXPECT_EQ(s->Length(), 0);
  eng::Vec3 out(9, 9, 9);
  EXPECT_FALSE(s->Evaluate(0, out));
  EXPECT_FALSE(s->Evaluate(0.5f, out));
  eng::Quat r = eng::identityQuat();
  EXPECT_FALSE(s->GetSplineRotation(0.5f, r, 1));
  expectVecNear(out, {9, 9, 9}, 0);
}

TEST_F(SplineFixture, AddPointPlacesPhantomsAndMeasures) {
  TRSpline* s = e.createObject("Lob")->addComponent<TRSpline>();
  s->AddPoint({1, 2, 3}, "");
  s->AddPoint({4, 6, 3}, "");
  // From reference_values.py: A + (A - B)/|A - B| and B + (B - A)/|B - A| (a = 1: no length yet).
  expectVecNear(s->GetControlPoint(0)->transform().position(), {0.4f, 1.2f, 3}, 1e-5f);
  expectVecNear(s->GetControlPoint(3)->transform().position(), {4.6f, 6.8f, 3}, 1e-5f);
  // Four collinear points: the curve is the straight segment A-B.
  EXPECT_NEAR(s->Length(), 5.0f, 1e-3f);

  // The next phantom distance is 5% of the length measured so far (0.25), by hand:
  // start = A + 0.25 (A - B)/5 = (0.85, 1.8, 3); end = C + 0.25 (C - B)/5 = (4, 6, 8.25).
  TRPointNode* c = s->AddPoint({4, 6, 8}, "Named");
  expectVecNear(s->GetControlPoint(0)->transform().position(), {0.85f, 1.8f, 3}, 1e-5f);
  expectVecNear(s->GetControlPoint(4)->transform().position(), {4, 6, 8.25f}, 1e-5f);
  EXPECT_EQ(c->object().name(), "Named");
  s->AddPoint({0, 6, 8}, "");
  EXPECT_EQ(childNames(s->PointRoot()->object()),
            (std::vector<std::string>{"Start", "Pt_001", "Pt_002", "Named", "Pt_004", "End"}));
  EXPECT_EQ(s->IndexOf(c), 3);
  EXPECT_EQ(s->IndexOf(nullptr), -1);
}

TEST_F(SplineFixture, AddPointInternalInsertsAtIndexAndSiblingPosition) {
  TRSpline* s = makeSpline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  TRPointNode* p = s->AddPointInternal({9, 9, 9}, 2, "Inserted");
  EXPECT_EQ(s->GetControlPoint(2), p);
  EXPECT_EQ(s->Count(), 5);
  EXPECT_EQ(childNames(s->PointRoot()->object()),
            (std::vector<std::string>{"Start", "Pt_000", "Inserted", "Pt_001", "End"}));
  expectVecNear(p->transform().position(), {9, 9, 9}, 1e-6f);
}

TEST_F(SplineFixture, RecalcEndPointsOnlyWhenManagedOrForced) {
  TRSpline* s = makeSpline({{-5, 0, 0}, {0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  s->SetAutoManageEndPoints(false);
  s->RecalcEndPoints(false);
  expectVecNear(s->GetControlPoint(0)->transform().position(), {-5, 0, 0}, 0);
  // Forced: a = 5% of the measured length (about 20 -> 1).
  s->RecalcEndPoints(true);
  EXPECT_NEAR(s->GetControlPoint(0)->transform().position().x, -0.05f * s->Length(), 1e-4f);
  EXPECT_NEAR(s->GetControlPoint(3)->transform().position().x, 10 + 0.05f * s->Length(), 1e-4f);
}

// A spline with segment lengths 10 and 30 (and a closing segment of 20 when looped), as
// authored data carries them.
class SegmentLookup : public SplineFixture {
 protected:
  TRSpline* authored(bool looped) {
    TRSpline* s = makeSpline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, looped);
    s->SetPointLength(1, looped ? 20.0f : 0.0f);
    s->SetPointLength(2, 10);
    s->SetPointLength(3, 30);
    setField(*s, "m_length", looped ? 60.0f : 40.0f);
    return s;
  }
};

TEST_F(SegmentLookup, MapsParameterToSegmentByAccumulatedLength) {
  struct Case {
    bool looped;
    float t;
    bool ok;
    int idx;
    float segT;
  };
  const Case cases[] = {
      {false, 0.0f, true, 1, 0.0f},     {false, 0.25f, true, 1, 1.0f},
      {false, 0.5f, true, 2, 1 / 3.0f}, {false, 1.0f, true, 2, 1.0f},
      {false, -0.1f, true, 1, -0.4f},   {false, 1.0001f, false, 0, 0},
      {false, NAN, false, 0, 0},        {true, 0.5f, true, 2, 2 / 3.0f},
      {true, 0.9f, true, 3, 0.7f},      {true, 1.0f, true, 3, 1.0f},
      {true, 1.01f, false, 0, 0},
  };
  TRSpline* open = authored(false);
  TRSpline* looped = authored(true);
  for (const Case& c : cases) {
    int idx = -7;
    float segT = -7;
    EXPECT_EQ((c.looped ? looped : open)->FindSegmentForT(c.t, idx, segT), c.ok)
        << c.looped << " " << c.t;
    if (c.ok) {
      EXPECT_EQ(idx, c.idx) << c.looped << " " << c.t;
      EXPECT_NEAR(segT, c.segT, 1e-5f) << c.looped << " " << c.t;
    } else {
      EXPECT_EQ(idx, -7);
      EXPECT_EQ(segT, -7);
    }
  }
}

TEST_F(SegmentLookup, PointParameterFollowsLengths) {
  TRSpline* open = authored(false);
  TRSpline* looped = authored(true);
  // Open: point 1 starts the curve, point 2 ends the 10-long segment, point 3 the 30-long one.
  EXPECT_EQ(open->GetControlPoint(1)->tVal(), 0);
  EXPECT_NEAR(open->GetControlPoint(2)->tVal(), 10 / 40.0f, 1e-6f);
  EXPECT_NEAR(open->GetControlPoint(3)->tVal(), 1.0f, 1e-6f);
  EXPECT_EQ(open->GetControlPoint(0)->tVal(), 0);
  EXPECT_EQ(open->GetControlPoint(4)->tVal(), 0);
  // Looped: the first real point is also where the loop closes.
  EXPECT_EQ(looped->GetControlPoint(1)->tVal(), 1.0f);
  EXPECT_NEAR(looped->GetControlPoint(2)->tVal(), 10 / 60.0f, 1e-6f);
  EXPECT_NEAR(looped->GetControlPoint(3)->tVal(), 40 / 60.0f, 1e-6f);
  // Writing a point's parameter does nothing.
  open->GetControlPoint(2)->SettVal(0.9f);
  EXPECT_NEAR(open->GetControlPoint(2)->tVal(), 0.25f, 1e-6f);
}

TEST_F(SplineFixture, AccessorsOutsideTheListsReadAsNone) {
  TRSpline* s = makeSpline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  EXPECT_EQ(s->GetControlPoint(4), nullptr);
  EXPECT_EQ(s->GetControlPoint(-1), nullptr);
  EXPECT_EQ(s->GetTriggerNode(0), nullptr);
  EXPECT_EQ(s->GetBranchNode(0), nullptr);
  EXPECT_EQ(s->GetRotationNode(0), nullptr);
  EXPECT_EQ(s->GetScaleNode(0), nullptr);
  EXPECT_EQ(s->GetAnchorNode(0), nullptr);
  EXPECT_EQ(s->GetPointLength(9), 0);
  s->SetPointLength(9, 3);  // ignored
  EXPECT_EQ(s->Count(), 4);
}

TEST_F(SplineFixture, SetPointMovesWithoutRemeasuring) {
  TRSpline* s = makeSpline({{-1, 0, 0}, {0, 0, 0}, {10, 0, 0}, {11, 0, 0}});
  const float before = s->Length();
  const eng::Quat turned = eng::eulerToQuat({0, 45, 0});
  s->GetControlPoint(2)->transform().setRotation(turned);
  s->SetPoint(2, 0, 5, 0);
  expectVecNear(s->GetControlPoint(2)->transform().position(), {0, 5, 0}, 1e-5f);
  EXPECT_NEAR(glm::dot(s->GetControlPoint(2)->transform().rotation(), turned), 1.0f, 1e-5f);
  EXPECT_EQ(s->Length(), before);
  s->SetPoint(1, {1, 1, 1}, eng::eulerToQuat({0, 90, 0}));
  EXPECT_NEAR(s->GetControlPoint(1)->transform().eulerAngles().y, 90, 1e-3f);
}

// Coincident consecutive points: every evaluation stays finite, whatever the knots.
class CoincidentPoints : public SplineFixture,
                         public ::testing::WithParamInterface<SplineParameterization> {};

TEST_P(CoincidentPoints, EvaluationStaysFinite) {
  const std::vector<std::vector<eng::Vec3>> layouts = {
      // phantom on the first real point (outer knot interval zero)
      {{0, 0, 0}, {0, 0, 0}, {5, 0, 2}, {9, 1, 3}, {12, 0, 0}},
      // two real points at one place (a segment of no extent in the middle)
      {{-1, 0, 0}, {0, 0, 0}, {5, 0, 2}, {5, 0, 2}, {9, 1, 3}, {10, 1, 3}},
      // everything at one place
      {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}},
  };
  for (size_t k = 0; k < layouts.size(); ++k) {
    TRSpline* s = makeSpline(layouts[k], false, GetParam(), "S" + std::to_string(k));
    EXPECT_TRUE(std::isfinite(s->Length())) << k;
    for (int i = 0; i <= 20; ++i) {
      const float t = static_cast<float>(i) / 20.0f;
      eng::Vec3 p(0);
      ASSERT_TRUE(s->Evaluate(t, p)) << k << " " << i;
      EXPECT_TRUE(finite(p)) << k << " t=" << t;
    }
    // Under distance-based knots the segment between the coincident points is that point.
    if (k == 1 && GetParam() != SplineParameterization::Uniform) {
      eng::Vec3 p;
      ASSERT_TRUE(s->EvaluateSegment(2, 0.5f, p));
      expectVecNear(p, {5, 0, 2}, 1e-6f);
    }
    eng::Quat r = eng::identityQuat();
    s->GetSplineRotation(0.5f, r, 0.5f);
    EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.w)) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Knots, CoincidentPoints,
                         ::testing::Values(SplineParameterization::Centripetal,
                                           SplineParameterization::Chordal,
                                           SplineParameterization::Uniform));

TEST_F(SplineFixture, CentripetalCoincidentPhantomIsTheLimitOfANearbyOne) {
  // With centripetal knots the curve converges as the phantom point closes in on the first real
  // point, so the coincident case must agree with a phantom a hair away.
  TRSpline* exact = makeSpline({{0, 0, 0}, {0, 0, 0}, {5, 0, 2}, {9, 1, 3}}, false,
                               SplineParameterization::Centripetal, "Exact");
  TRSpline* near = makeSpline({{-1e-5f, 0, 0}, {0, 0, 0}, {5, 0, 2}, {9, 1, 3}}, false,
                              SplineParameterization::Centripetal, "Near");
  for (float u : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
    eng::Vec3 a, b;
    ASSERT_TRUE(exact->EvaluateSegment(1, u, a));
    ASSERT_TRUE(near->EvaluateSegment(1, u, b));
    expectVecNear(a, b, 0.02f, "u=" + std::to_string(u));
  }
}

TEST_F(SplineFixture, UnusableLengthStepIsReportedAndDoesNotHang) {
  eng::SceneObject* o = e.createObject("S");
  TRSpline* s = o->addComponent<TRSpline>();
  for (const eng::Vec3& p : std::vector<eng::Vec3>{{-1, 0, 0}, {0, 0, 0}, {10, 0, 0}, {11, 0, 0}})
    s->AddPointInternal(p, -1, "");
  s->SetLengthCalcStepT(0);
  s->CalculateLengths();
  EXPECT_TRUE(eng::Log::contains("m_lengthCalcStepT", eng::LogLevel::Error));
  EXPECT_NEAR(s->Length(), 10, 1e-3f);
}

TEST_F(SplineFixture, DestroyedControlPointMakesEvaluationFailNotCrash) {
  TRSpline* s = makeSpline({{-1, 0, 0}, {0, 0, 0}, {10, 0, 0}, {11, 0, 0}});
  e.destroy(&s->GetControlPoint(2)->object());
  e.step(0.02f);
  eng::Vec3 p(4, 4, 4);
  EXPECT_FALSE(s->Evaluate(0.5f, p));
  expectVecNear(p, {4, 4, 4}, 0);
}

TEST_F(SplineFixture, VersionIsSetOnDescendantSplines) {
  TRSpline* outer = makeSpline({}, false, SplineParameterization::Centripetal, "Outer");
  TRSpline* inner =
      makeSpline({}, false, SplineParameterization::Centripetal, "Inner", &outer->object());
  EXPECT_FALSE(outer->IsCurrentVersion());
  outer->SetVersionToCurrent();
  EXPECT_TRUE(outer->IsCurrentVersion());
  EXPECT_TRUE(inner->IsCurrentVersion());
  inner->SetVersion(1, 1, 9);
  EXPECT_FALSE(inner->IsCurrentVersion());
  EXPECT_EQ(inner->VersionMinor(), 1);
}

}  // namespace
}  // namespace splinetest
