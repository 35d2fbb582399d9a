// Each segment's cached cubic against the Barry-Goldman pyramid evaluated straight from the
// points' world positions: the same curve but for rounding, over random splines of every knot
// kind with uneven, coincident and zero-length segments, and the pyramid's own answers where
// points coincide or are not numbers.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "spline_fixture.h"

namespace splinetest {
namespace {

// The four control points of segment ptIdx, open or looped.
std::array<int, 4> neighbours(int ptIdx, int n, bool looped) {
  if (looped) {
    if (ptIdx == 1) return {n - 2, 1, 2, 3};
    if (ptIdx == n - 3) return {n - 4, n - 3, n - 2, 1};
    if (ptIdx == n - 2) return {n - 3, n - 2, 1, 2};
  }
  return {ptIdx - 1, ptIdx, ptIdx + 1, ptIdx + 2};
}

// The pyramid by its definition, one division per weight, relative to P1. A zero outer interval
// makes that first-level blend's weights 0 and 1 (the shared point), a zero middle one gives P1.
eng::Vec3 pyramid(const eng::Vec3 p[4], SplineParameterization kind, float u) {
  float k[4] = {0, 1, 2, 3};
  if (kind != SplineParameterization::Uniform) {
    for (int j = 0; j < 3; ++j) {
      const float d2 = glm::dot(p[j + 1] - p[j], p[j + 1] - p[j]);
      k[j + 1] = k[j] + (kind == SplineParameterization::Centripetal ? std::pow(d2, 0.25f)
                                                                     : std::sqrt(d2));
    }
  }
  if (!(k[2] - k[1] > 0)) return p[1];
  const bool flatIn = !(k[1] - k[0] > 0), flatOut = !(k[3] - k[2] > 0);
  const float tau = k[1] + (k[2] - k[1]) * u;
  const auto w = [](float num, float den) { return num / den; };
  eng::Vec3 out;
  for (int c = 0; c < 3; ++c) {
    const float x0 = p[0][c] - p[1][c], x1 = 0, x2 = p[2][c] - p[1][c], x3 = p[3][c] - p[1][c];
    const float a1 = flatIn ? 0 * x0 + 1 * x1
                            : w(k[1] - tau, k[1] - k[0]) * x0 + w(tau - k[0], k[1] - k[0]) * x1;
    const float a2 = w(k[2] - tau, k[2] - k[1]) * x1 + w(tau - k[1], k[2] - k[1]) * x2;
    const float a3 = flatOut ? 1 * x2 + 0 * x3
                             : w(k[3] - tau, k[3] - k[2]) * x2 + w(tau - k[2], k[3] - k[2]) * x3;
    const float b1 = w(k[2] - tau, k[2] - k[0]) * a1 + w(tau - k[0], k[2] - k[0]) * a2;
    const float b2 = w(k[3] - tau, k[3] - k[1]) * a2 + w(tau - k[1], k[3] - k[1]) * a3;
    out[c] = p[1][c] + (w(k[2] - tau, k[2] - k[1]) * b1 + w(tau - k[1], k[2] - k[1]) * b2);
  }
  return out;
}

eng::Vec3 pyramidOnSegment(const TRSpline& s, int ptIdx, float u) {
  const std::array<int, 4> idx = neighbours(ptIdx, s.Count(), s.IsLooped());
  eng::Vec3 p[4];
  for (int k = 0; k < 4; ++k) p[k] = s.GetControlPoint(idx[k])->transform().position();
  return pyramid(p, s.Parameterization(), u);
}

// How far apart the segment's points lie: the scale of its rounding.
float extent(const TRSpline& s, int ptIdx) {
  const std::array<int, 4> idx = neighbours(ptIdx, s.Count(), s.IsLooped());
  const eng::Vec3 p1 = s.GetControlPoint(idx[1])->transform().position();
  float most = 0;
  for (int i : idx)
    most = std::max(most, glm::length(s.GetControlPoint(i)->transform().position() - p1));
  return most;
}

enum class Layout { Winding, Uneven, Coincident, FarAway };

// Points one random step apart: steps of 1 to 10, of 0.001 to 100 spread evenly over their
// logarithm, of 1 to 10 with a third of the points on top of the one before (zero knot intervals
// and segments of no length, phantoms included), or of 1 to 10 some ten thousand units out.
std::vector<eng::Vec3> randomPoints(eng::Random& rng, Layout layout) {
  const int n = rng.range(4, 12);
  eng::Vec3 at = layout == Layout::FarAway ? eng::Vec3(12000, -3000, 8000) : eng::Vec3(0);
  std::vector<eng::Vec3> pts;
  for (int i = 0; i < n; ++i) {
    pts.push_back(at);
    const eng::Vec3 dir = glm::normalize(
        eng::Vec3(rng.range(-1.0f, 1.0f), rng.range(-0.3f, 0.3f), rng.range(-1.0f, 1.0f)) +
        eng::Vec3(0.01f, 0, 0));
    float step = rng.range(1.0f, 10.0f);
    if (layout == Layout::Uneven) step = std::pow(10.0f, rng.range(-3.0f, 2.0f));
    if (layout == Layout::Coincident && rng.value() < 0.33f) step = 0;
    at += step * dir;
  }
  return pts;
}

class SegmentCubic : public SplineFixture {};

TEST_F(SegmentCubic, RandomSplinesFollowThePyramidButForRounding) {
  eng::Random rng;
  rng.seed(11);
  // Rounding error measured against the segment's extent, growing with u^3 outside [0, 1], and
  // against the size of the result itself (far from the origin the last bits of P1 dominate).
  // Knot intervals a hundred thousand times apart make both forms lose digits, about as many
  // each against the same curve in double precision.
  struct Case {
    const char* what;
    Layout layout;
    float tolerance;
  };
  const Case layouts[] = {{"winding", Layout::Winding, 1e-6f},
                          {"uneven", Layout::Uneven, 2e-5f},
                          {"coincident", Layout::Coincident, 1e-6f},
                          {"far away", Layout::FarAway, 1e-6f}};
  const SplineParameterization kinds[] = {SplineParameterization::Centripetal,
                                          SplineParameterization::Uniform,
                                          SplineParameterization::Chordal};
  float largest = 0;
  int made = 0;
  for (const Case& c : layouts) {
    for (SplineParameterization kind : kinds) {
      for (bool looped : {false, true}) {
        for (int rep = 0; rep < 8; ++rep) {
          TRSpline* s =
              makeSpline(randomPoints(rng, c.layout), looped, kind, "S" + std::to_string(made++));
          const int last = looped ? s->Count() - 2 : s->Count() - 3;
          for (int seg = 1; seg <= last; ++seg) {
            const float scale = extent(*s, seg);
            for (int i = 0; i < 24; ++i) {
              const float u = i == 0 ? 0.0f : i == 1 ? 1.0f : rng.range(-0.5f, 1.5f);
              eng::Vec3 got(-999);
              ASSERT_TRUE(s->EvaluateSegment(seg, u, got));
              const eng::Vec3 want = pyramidOnSegment(*s, seg, u);
              const float reach = 1 + std::abs(u);
              for (int k = 0; k < 3; ++k) {
                const float err = std::abs(got[k] - want[k]) /
                                  (scale * reach * reach * reach + std::abs(want[k]) +
                                   std::numeric_limits<float>::min());
                largest = std::max(largest, err);
                ASSERT_LE(err, c.tolerance)
                    << c.what << " " << static_cast<int>(kind) << (looped ? " looped" : " open")
                    << " segment " << seg << " u=" << u << " got " << got[k] << " want " << want[k];
              }
              // The start of a segment is its first real point, exactly.
              if (u == 0) {
                expectVecNear(got, pyramidOnSegment(*s, seg, 0), 0, "start");
              }
            }
          }
          // A parameter along the curve lands where its segment and local parameter say.
          for (int i = 0; i < 24; ++i) {
            const float t = rng.range(-0.1f, 1.1f);
            int idx = 0;
            float segT = 0;
            eng::Vec3 along(-1), onSegment(-2);
            const bool found = s->FindSegmentForT(t, idx, segT);
            ASSERT_EQ(s->Evaluate(t, along), found) << t;
            if (!found) continue;
            ASSERT_TRUE(s->EvaluateSegment(idx, segT, onSegment));
            expectVecNear(along, onSegment, 0, "t = " + std::to_string(t));
          }
          e.destroy(&s->object());
          e.step(0.02f);
        }
      }
    }
  }
  RecordProperty("largestRelativeDifference", std::to_string(largest));
}

// Where points coincide or are not numbers the pyramid's special rules decide; the cubic must give
// the same answers: the shared point for a zero outer interval, P1 for a segment of no extent
// whatever the parameter, and no number wherever the pyramid has none.
TEST_F(SegmentCubic, DegenerateSegmentsGiveThePyramidsAnswers) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const eng::Vec3 a{0, 0, 0}, b{4, 1, 3}, c{9, -1, 4}, d{12, 2, 0};
  struct Case {
    const char* what;
    std::vector<eng::Vec3> points;  // one segment: P0..P3
  };
  const Case cases[] = {
      {"phantom on the start", {a, a, b, c}},
      {"phantom on the end", {a, b, c, c}},
      {"no extent", {a, b, b, c}},
      {"no extent, phantoms on it", {b, b, b, b}},
      {"no extent between coincident phantoms", {a, b, b, d}},
      {"NaN start phantom", {{nan, 0, 0}, b, c, d}},
      {"NaN first point", {a, {0, nan, 0}, c, d}},
      {"NaN second point", {a, b, {0, 0, nan}, d}},
      {"NaN end phantom", {a, b, c, {nan, nan, nan}}},
      {"infinite end phantom", {a, b, c, {inf, 0, 0}}},
      {"infinite start phantom", {{0, -inf, 0}, b, c, d}},
  };
  const float us[] = {-0.5f, 0.0f, 0.3f, 1.0f, 1.5f, inf, -inf, nan};
  for (const Case& cs : cases) {
    for (SplineParameterization kind :
         {SplineParameterization::Centripetal, SplineParameterization::Uniform,
          SplineParameterization::Chordal}) {
      TRSpline* s = makeSpline(cs.points, false, kind, cs.what);
      eng::Vec3 p[4];
      for (int k = 0; k < 4; ++k) p[k] = s->GetControlPoint(k)->transform().position();
      for (float u : us) {
        const eng::Vec3 want = pyramid(p, kind, u);
        // Past the ends of the parameter only a segment of no extent has an answer.
        if (!std::isfinite(u) && want != p[1]) continue;
        eng::Vec3 got(-999);
        ASSERT_TRUE(s->EvaluateSegment(1, u, got));
        for (int k = 0; k < 3; ++k) {
          const std::string where = std::string(cs.what) + " kind " +
                                    std::to_string(static_cast<int>(kind)) +
                                    " u=" + std::to_string(u) + " coordinate " + std::to_string(k);
          if (!std::isfinite(want[k])) {
            EXPECT_FALSE(std::isfinite(got[k])) << where << " got " << got[k];
          } else {
            EXPECT_NEAR(got[k], want[k], 1e-4f) << where;
          }
        }
      }
      e.destroy(&s->object());
      e.step(0.02f);
    }
  }
}

}  // namespace
}  // namespace splinetest
