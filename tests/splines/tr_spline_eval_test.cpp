// Positions, lengths, tangents and banks of a spline against values computed independently in
// double precision by tests/splines/reference_values.py (pasted below).
#include <cmath>

#include "spline_fixture.h"

namespace splinetest {
namespace {

// Checks a spline through six fixed points against tabulated lengths, positions, tangents and
// banks, open and looped, for three knot kinds. Each table row becomes one run of the
// parameterised test, which builds the spline under a turned holder and compares every column. The
// plain fixture tests after it cover what the table cannot: the ends of the curve, wrapping on a
// loop, the uniform midpoint formula and rejected segments. All of them share these points, whose
// first and last entries only shape the curve, so an open curve runs from index 1 to index 4.
const std::vector<eng::Vec3> kPoints = {{-2, 0, -1}, {0, 0, 0},  {4, 1, 3},
                                        {9, -1, 4},  {12, 2, 0}, {15, 0, -3}};
// Fractions of the total length, not of the segment count. On the open centripetal curve of length
// 16.74, t = 0.1 is distance 1.67 in segment 1, 0.37 and 0.5 are 6.19 and 8.37 in segment 2, and
// 0.8 is 13.39 in segment 3.
const float kTs[6] = {0.0f, 0.1f, 0.37f, 0.5f, 0.8f, 1.0f};

struct Reference {
  const char* name;
  bool looped;
  SplineParameterization param;
  // Three entries for an open spline, four for a looped one; the test takes its number of segments
  // from this size.
  std::vector<float> segmentLengths;  // segments 1.. in order (closing segment last)
  float total;
  // Must stay parallel to kTs: entry i is the position at kTs[i].
  eng::Vec3 pos[6];         // at kTs
  eng::Vec3 tangentAhead;   // GetTangentAtT(0.37, 0.5)
  eng::Vec3 tangentBehind;  // GetTangentAtT(0.37, -0.5)
  float bank37, bank62;     // GetBank(t, 0.5, 8, 1, -1)
};

// Output of reference_values.py.
const Reference kReferences[] = {
    {"open Centripetal",
     false,
     SplineParameterization::Centripetal,
     {5.135726f, 5.626637f, 5.978149f},
     16.740511f,
     {{0.000000f, 0.000000f, 0.000000f},
      {1.187562f, 0.339901f, 0.916715f},
      {4.916075f, 0.746067f, 3.390117f},
      {6.973811f, -0.328502f, 4.023618f},
      {10.451409f, 0.263862f, 2.555401f},
      {12.000000f, 2.000000f, 0.000000f}},
     {0.860732f, -0.390850f, 0.326154f},
     {-0.878689f, 0.312349f, -0.361031f},
     -9.055436f,
     -41.274390f},
    {"open Uniform",
     false,
     SplineParameterization::Uniform,
     {5.139499f, 5.633273f, 5.956061f},
     16.728834f,
     {{0.000000f, 0.000000f, 0.000000f},
      {1.118164f, 0.358645f, 0.899862f},
      {4.898690f, 0.741561f, 3.380503f},
      {6.950178f, -0.338281f, 4.027392f},
      {10.453069f, 0.238775f, 2.538754f},
      {12.000000f, 2.000000f, 0.000000f}},
     {0.857361f, -0.395819f, 0.329029f},
     {-0.876280f, 0.319282f, -0.360822f},
     -8.953849f,
     -40.062837f},
    {"open Chordal",
     false,
     SplineParameterization::Chordal,
     {5.135979f, 5.621169f, 6.005588f},
     16.762735f,
     {{0.000000f, 0.000000f, 0.000000f},
      {1.340589f, 0.322434f, 0.976626f},
      {4.933858f, 0.750887f, 3.400216f},
      {6.998087f, -0.319281f, 4.020690f},
      {10.446137f, 0.292428f, 2.576135f},
      {12.000000f, 2.000000f, 0.000000f}},
     {0.863967f, -0.385915f, 0.323467f},
     {-0.880991f, 0.305345f, -0.361413f},
     -9.178501f,
     -42.515903f},
    {"looped Centripetal",
     true,
     SplineParameterization::Centripetal,
     {5.246389f, 5.626637f, 6.130281f, 12.463036f},
     29.466343f,
     {{0.000000f, 0.000000f, 0.000000f},
      {1.691491f, 0.663257f, 1.695906f},
      {9.019782f, -0.997776f, 3.992887f},
      {11.662958f, 0.930388f, 1.461637f},
      {5.361989f, 1.104103f, -0.772002f},
      {0.000000f, 0.000000f, 0.000000f}},
     {0.883726f, 0.211476f, -0.417500f},
     {-0.965689f, 0.013911f, 0.259328f},
     -23.928356f,
     -11.221566f},
    {"looped Uniform",
     true,
     SplineParameterization::Uniform,
     {5.702970f, 5.633273f, 6.502992f, 12.241309f},
     30.080544f,
     {{0.000000f, 0.000000f, 0.000000f},
      {1.101840f, 0.547982f, 1.537157f},
      {8.850128f, -1.009791f, 4.049672f},
      {11.861575f, 0.794066f, 1.706166f},
      {5.801949f, 1.099345f, -0.436305f},
      {0.000000f, 0.000000f, 0.000000f}},
     {0.925603f, 0.128060f, -0.356172f},
     {-0.974838f, 0.104042f, 0.197144f},
     -24.448466f,
     -7.881813f},
    {"looped Chordal",
     true,
     SplineParameterization::Chordal,
     {5.155286f, 5.621169f, 6.014098f, 13.251907f},
     30.042460f,
     {{0.000000f, 0.000000f, 0.000000f},
      {2.015705f, 0.723179f, 1.799706f},
      {9.237903f, -0.959755f, 3.901632f},
      {11.606154f, 1.143821f, 1.146375f},
      {4.771425f, 1.115524f, -1.317136f},
      {0.000000f, 0.000000f, 0.000000f}},
     {0.818903f, 0.294600f, -0.492553f},
     {-0.929257f, -0.117942f, 0.350102f},
     -21.429477f,
     -13.846650f},
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Reference. Without it a failing case would be printed as raw bytes.
void PrintTo(const Reference& r, std::ostream* os) {
  *os << r.name;
}

class SplineEval : public SplineFixture, public ::testing::WithParamInterface<Reference> {};

TEST_P(SplineEval, MatchesReferenceCurve) {
  const Reference& r = GetParam();
  // The spline's own object is moved and turned: control points are read in world space.
  eng::SceneObject* holder = e.createObject("Holder");
  holder->transform().setPosition({100, 3, 50});
  // The expected positions are not transformed by the holder, so the comparisons below pass only
  // if the points sit at kPoints in world space despite this move and turn.
  holder->transform().setEulerAngles({0, 30, 0});
  TRSpline* s = makeSpline(kPoints, r.looped, r.param, "Spline", holder);

  ASSERT_EQ(s->Count(), 6);
  EXPECT_NEAR(s->Length(), r.total, 1e-3f);
  // Segment i's length sits on the point that ends it; the closing one on point 1.
  for (size_t k = 0; k < r.segmentLengths.size(); ++k) {
    // For k = 0, 1, 2 this gives points 2, 3, 4. Only a looped row reaches k = 3, where k + 2 is
    // the last point, 5, and the closing length is read from point 1 instead.
    const int pt = k + 2 < 6 - 1 ? static_cast<int>(k) + 2 : 1;
    EXPECT_NEAR(s->GetPointLength(pt), r.segmentLengths[k], 1e-3f) << "segment " << k + 1;
  }
  // No segment ends on the first or last point, so their lengths are exactly zero. On an open
  // spline none ends on point 1 either.
  EXPECT_EQ(s->GetPointLength(0), 0);
  EXPECT_EQ(s->GetPointLength(5), 0);
  if (!r.looped) {
    EXPECT_EQ(s->GetPointLength(1), 0);
  }

  for (int i = 0; i < 6; ++i) {
    // The odd start value makes an evaluation that reports success without writing its result fail
    // the comparison.
    eng::Vec3 p(-999);
    ASSERT_TRUE(s->Evaluate(kTs[i], p)) << "t = " << kTs[i];
    expectVecNear(p, r.pos[i], 2e-3f, "t = " + std::to_string(kTs[i]));
  }

  // Each junction between segments is a real control point.
  float acc = 0;
  // Stops one segment early because the end of the last one is the end of the curve. Open rows
  // check points 2 and 3, looped rows also point 4.
  for (size_t k = 0; k + 1 < r.segmentLengths.size(); ++k) {
    acc += s->GetPointLength(static_cast<int>(k) + 2);
    eng::Vec3 p;
    // On the open centripetal row the first junction is at 5.1357 / 16.7405, about 0.307. Rounding
    // may put t on either side of the junction, which is harmless because both segments meet at
    // the same point.
    ASSERT_TRUE(s->Evaluate(acc / s->Length(), p));
    expectVecNear(p, kPoints[k + 2], 2e-3f, "junction " + std::to_string(k + 1));
  }

  // The two directions are not exact opposites: each is a unit vector towards a different point on
  // the curve, one ahead and one behind, so both need their own reference.
  eng::Vec3 ahead, behind;
  ASSERT_TRUE(s->GetTangentAtT(0.37f, ahead, 0.5f));
  ASSERT_TRUE(s->GetTangentAtT(0.37f, behind, -0.5f));
  expectVecNear(ahead, r.tangentAhead, 2e-3f, "tangent ahead");
  expectVecNear(behind, r.tangentBehind, 2e-3f, "tangent behind");

  // Amplification 1 and limit -1 leave the raw bank angle. It is in degrees, hence the wider
  // tolerance than for positions.
  EXPECT_NEAR(s->GetBank(0.37f, 0.5f, 8, 1, -1), r.bank37, 0.05f);
  EXPECT_NEAR(s->GetBank(0.62f, 0.5f, 8, 1, -1), r.bank62, 0.05f);
}

// GoogleTest accepts only letters, digits and underscores in these suffixes, and they must be
// unique, so "open Uniform" becomes "open_Uniform".
std::string referenceName(const ::testing::TestParamInfo<Reference>& p) {
  std::string n = p.param.name;
  for (char& c : n)
    if (c == ' ') c = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(AllParameterisations, SplineEval, ::testing::ValuesIn(kReferences),
                         referenceName);

TEST_F(SplineFixture, EndOfOpenSplineIsLastRealPointAndBeyondFails) {
  TRSpline* s = makeSpline(kPoints);
  eng::Vec3 p;
  ASSERT_TRUE(s->Evaluate(1.0f, p));
  expectVecNear(p, kPoints[4], 1e-4f);
  eng::Vec3 untouched(7, 7, 7);
  EXPECT_FALSE(s->Evaluate(1.0001f, untouched));
  // Zero tolerance: a failed evaluation must leave the caller's vector exactly as it was.
  expectVecNear(untouched, {7, 7, 7}, 0);
  // At the very end the look-ahead point is the current point: no direction of travel.
  eng::Vec3 tangent(5, 5, 5);
  EXPECT_FALSE(s->GetTangentAtT(1.0f, tangent, 0.5f));
  expectVecNear(tangent, {5, 5, 5}, 0);
  // Behind the start a negative parameter extrapolates the first segment instead of failing.
  EXPECT_TRUE(s->Evaluate(-0.05f, p));
}

TEST_F(SplineFixture, LoopedSplineReturnsToFirstPointAndTangentWrapsAround) {
  TRSpline* s = makeSpline(kPoints, true);
  eng::Vec3 p;
  ASSERT_TRUE(s->Evaluate(1.0f, p));
  expectVecNear(p, kPoints[1], 1e-4f);
  EXPECT_FALSE(s->Evaluate(1.0001f, p));
  // Looking ahead past the end of a looped spline looks at its start again.
  eng::Vec3 atEnd, atStart;
  // Without wrapping, the look-ahead point would lie past t = 1, where Evaluate fails. The two
  // tangents start from slightly different places, so they need only agree to within about 26
  // degrees, a dot product above 0.9.
  ASSERT_TRUE(s->GetTangentAtT(0.999f, atEnd, 1.0f));
  ASSERT_TRUE(s->GetTangentAtT(0.0f, atStart, 1.0f));
  EXPECT_GT(glm::dot(atEnd, atStart), 0.9f);
}

TEST_F(SplineFixture, UniformKnotsIgnorePointSpacing) {
  // Uniform Catmull-Rom at the middle of a segment is (-P0 + 9 P1 + 9 P2 - P3) / 16, however
  // unevenly the points are spaced.
  const std::vector<eng::Vec3> pts = {{0, 0, 0}, {0.1f, 0, 0}, {10, 2, 0}, {10.5f, 8, 1}};
  TRSpline* s = makeSpline(pts, false, SplineParameterization::Uniform);
  eng::Vec3 mid;
  ASSERT_TRUE(s->EvaluateSegment(1, 0.5f, mid));
  // With these points the formula gives x = (0 + 0.9 + 90 - 10.5) / 16 = 5.025, y = (18 - 8) / 16
  // = 0.625 and z = -1 / 16 = -0.0625.
  expectVecNear(mid, (-pts[0] + 9.0f * pts[1] + 9.0f * pts[2] - pts[3]) / 16.0f, 1e-5f);
}

TEST_F(SplineFixture, SegmentEvaluationNeedsFourPointsAndARealSegment) {
  TRSpline* s = makeSpline(kPoints);
  eng::Vec3 p(1, 2, 3);
  // Segment i runs from point i to point i + 1 and also needs a neighbour on each side, so six
  // open points give segments 1 to 3 only.
  EXPECT_FALSE(s->EvaluateSegment(0, 0.5f, p));
  EXPECT_FALSE(s->EvaluateSegment(4, 0.5f, p));  // open: no closing segment
  expectVecNear(p, {1, 2, 3}, 0);
  ASSERT_TRUE(s->EvaluateSegment(2, 0, p));
  expectVecNear(p, kPoints[2], 1e-5f);
  ASSERT_TRUE(s->EvaluateSegment(2, 1, p));
  expectVecNear(p, kPoints[3], 1e-5f);

  // Segment 1 would need points 0 to 3. With three points there is no segment at all, so
  // evaluation fails and the length stays zero.
  TRSpline* three = makeSpline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false,
                               SplineParameterization::Centripetal, "Three");
  EXPECT_FALSE(three->EvaluateSegment(1, 0.5f, p));
  EXPECT_FALSE(three->Evaluate(0.5f, p));
  EXPECT_EQ(three->Length(), 0);
}

}  // namespace
}  // namespace splinetest
