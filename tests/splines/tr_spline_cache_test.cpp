// Evaluation keeps the control points' positions and lengths between calls; every way the scene
// can change under it must show in the next evaluation.
#include <bit>
#include <cmath>
#include <cstdint>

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

// ---- segment lookup against the walk over the segments ---------------------------------------

// The lookup by definition: walk the segments, accumulating their lengths, and take the first
// whose end reaches t * length; on a looped spline the closing segment comes last.
struct Walked {
  bool ok = false;
  int idx = -7;
  float segT = -7;
};

Walked walk(const TRSpline& s, float t) {
  Walked w;
  const int n = s.Count();
  if (n < 4 || !std::isfinite(t)) return w;
  const float d = s.Length() * t;
  float acc = 0;
  for (int i = 1; i < n - 2; ++i) {
    const float len = s.GetPointLength(i + 1);
    if (d <= acc + len) return {true, i, len > 0 ? (d - acc) / len : 0.0f};
    acc += len;
  }
  const float len = s.GetPointLength(1);
  if (s.IsLooped() && d <= acc + len) return {true, n - 2, len > 0 ? (d - acc) / len : 0.0f};
  return w;
}

// Parameters that land on, just before and just after every segment end, at and beyond both
// ends of the curve, and at random places.
std::vector<float> probes(const TRSpline& s, eng::Random& rng) {
  std::vector<float> ts = {0.0f, -0.0f, 1.0f, -1e-7f, -0.5f, 1.5f, 1e30f, -1e30f};
  ts.push_back(std::nextafter(1.0f, 2.0f));
  if (s.Length() != 0) {
    float acc = 0;
    for (int i = 2; i < s.Count(); ++i) {
      acc += s.GetPointLength(i);
      const float t = acc / s.Length();
      ts.insert(ts.end(), {t, std::nextafter(t, -1.0f), std::nextafter(t, 2.0f)});
    }
  }
  for (int i = 0; i < 500; ++i) ts.push_back(rng.range(-0.1f, 1.1f));
  return ts;
}

class SegmentLookupTable : public SplineFixture {
 protected:
  // A spline with these segment lengths (one per segment, the closing one last when looped) and
  // this stored total length.
  TRSpline* withLengths(const std::vector<float>& segments, bool looped, float total) {
    const size_t count = segments.size() + (looped ? 2 : 3);
    std::vector<eng::Vec3> pts;
    for (size_t i = 0; i < count; ++i) pts.push_back({static_cast<float>(i), 0, 0});
    TRSpline* s =
        makeSpline(pts, looped, SplineParameterization::Uniform, "S" + std::to_string(next_++));
    for (int i = 0; i < s->Count(); ++i) s->SetPointLength(i, 0);
    const size_t open = looped ? segments.size() - 1 : segments.size();
    for (size_t i = 0; i < open; ++i) s->SetPointLength(static_cast<int>(i) + 2, segments[i]);
    if (looped) s->SetPointLength(1, segments.back());
    setField(*s, "m_length", total);
    return s;
  }

  int next_ = 0;
};

TEST_F(SegmentLookupTable, FindsWhatTheWalkFinds) {
  eng::Random rng;
  rng.seed(7);
  std::vector<float> uneven, crowded(40, 0.01f), many(400, 2.5f);
  for (int i = 0; i < 47; ++i) uneven.push_back(rng.range(0.5f, 30.0f));
  crowded.insert(crowded.begin() + 20, 1000.0f);  // a few buckets cannot split these
  const auto sum = [](const std::vector<float>& v) {
    float acc = 0;
    for (float x : v) acc += x;
    return acc;
  };
  struct Case {
    const char* what;
    std::vector<float> segments;
    bool looped;
    float total;  // the stored length, as authored data carries it
  };
  const std::vector<Case> cases = {
      {"even", std::vector<float>(48, 10.0f), false, 480.0f},
      {"uneven", uneven, false, sum(uneven)},
      {"uneven looped", uneven, true, sum(uneven)},
      {"zero-length segments", {0, 5, 0, 0, 7, 3, 0}, false, 15.0f},
      {"zero-length segments looped", {0, 5, 0, 0, 7, 3, 0}, true, 15.0f},
      {"one long among many short", crowded, false, sum(crowded)},
      {"many segments", many, true, sum(many)},
      {"stored total above the sum", {10, 20, 30}, false, 66.0f},
      {"stored total below the sum", {10, 20, 30}, true, 50.0f},
      {"no stored total", {10, 20, 30}, false, 0.0f},
      {"a negative length", {10, -5, 30, 4}, false, 39.0f},
      {"a NaN length", {10, NAN, 30}, false, 40.0f},
      {"a NaN total", {10, 20}, false, NAN},
      {"an infinite total", {10, 20}, true, INFINITY},
      {"one segment", {12}, false, 12.0f},
  };
  for (const Case& c : cases) {
    const TRSpline* s = withLengths(c.segments, c.looped, c.total);
    for (float t : probes(*s, rng)) {
      const Walked w = walk(*s, t);
      int idx = -7;
      float segT = -7;
      const bool ok = s->FindSegmentForT(t, idx, segT);
      ASSERT_EQ(ok, w.ok) << c.what << " t=" << t;
      // The same float operations in the same order: equal to the bit.
      EXPECT_EQ(idx, w.idx) << c.what << " t=" << t;
      EXPECT_EQ(std::bit_cast<uint32_t>(segT), std::bit_cast<uint32_t>(w.segT))
          << c.what << " t=" << t << " " << segT << " vs " << w.segT;
    }
  }
}

// ---- settings and scene changes that move no counter ---------------------------------------

// Nothing is created between a change and the evaluations that must see it: a new object
// would move the epoch and hide a cache that misses the change itself.
TEST_F(SplineCache, KnotKindAndLoopFlagChangesShowAtOnce) {
  const std::vector<eng::Vec3> pts = {{-2, 0, -1}, {0, 0, 0},  {4, 1, 3},
                                      {9, -1, 4},  {12, 2, 0}, {15, 0, -3}};
  struct Setting {
    SplineParameterization knots;
    bool looped;
    TRSpline* reference;
  };
  std::vector<Setting> settings = {{SplineParameterization::Uniform, false, nullptr},
                                   {SplineParameterization::Chordal, true, nullptr},
                                   {SplineParameterization::Centripetal, true, nullptr},
                                   {SplineParameterization::Uniform, false, nullptr}};
  for (Setting& k : settings) k.reference = makeSpline(pts, k.looped, k.knots, "Reference");
  TRSpline* s = makeSpline(pts, false, SplineParameterization::Centripetal, "Changed");
  for (const Setting& k : settings) {
    eng::Vec3 before;
    ASSERT_TRUE(s->EvaluateSegment(2, 0.3f, before));  // the cache holds the old shapes
    s->SetParameterization(k.knots);
    s->SetIsLooped(k.looped);
    for (int seg = 1; seg <= 4; ++seg) {
      eng::Vec3 a(-1), b(-2);
      const bool ok = s->EvaluateSegment(seg, 0.3f, a);
      ASSERT_EQ(ok, k.reference->EvaluateSegment(seg, 0.3f, b)) << seg;
      if (ok) expectVecNear(a, b, 0, "segment " + std::to_string(seg));
    }
  }
}

TEST_F(SplineCache, MovesOfATurnedHolderShowAtEveryEvaluation) {
  eng::SceneObject* holder = e.createObject("Holder");
  holder->transform().setPosition({5, 1, -3});
  holder->transform().setEulerAngles({0, 30, 0});
  holder->transform().setLocalScale({2, 2, 2});
  const std::vector<eng::Vec3> local = {{-2, 0, -1}, {0, 0, 0},  {4, 1, 3},
                                        {9, -1, 4},  {12, 2, 0}, {15, 0, -3}};
  TRSpline* s = makeSpline(local, false, SplineParameterization::Centripetal, "Held");
  s->object().setParent(holder, false);
  eng::Random rng;
  rng.seed(3);
  for (int i = 0; i < 40; ++i) {
    // One segment evaluated first: the cache is current and holds some shapes, not all.
    eng::Vec3 p;
    ASSERT_TRUE(s->EvaluateSegment(1 + i % 3, 0.2f, p));
    switch (i % 4) {
      case 0:
        holder->transform().setPosition({rng.range(-50.0f, 50.0f), 0, rng.range(-50.0f, 50.0f)});
        break;
      case 1:
        holder->transform().setEulerAngles({0, rng.range(0.0f, 360.0f), rng.range(-20.0f, 20.0f)});
        break;
      case 2:
        holder->transform().setLocalScale(eng::Vec3(rng.range(0.5f, 3.0f)));
        break;
      default: {
        const int k = 1 + (i / 4) % 4;
        s->SetPoint(k, s->GetControlPoint(k)->transform().position() +
                           eng::Vec3(0, rng.range(-2.0f, 2.0f), 0));
      }
    }
    eng::Vec3 moved[4];
    for (int seg = 1; seg <= 3; ++seg) ASSERT_TRUE(s->EvaluateSegment(seg, 0.6f, moved[seg]));
    // The same points placed straight at their world positions.
    std::vector<eng::Vec3> world;
    for (int k = 0; k < s->Count(); ++k)
      world.push_back(s->GetControlPoint(k)->transform().position());
    TRSpline* fresh = makeSpline(world, false, SplineParameterization::Centripetal, "Fresh");
    for (int seg = 1; seg <= 3; ++seg) {
      eng::Vec3 b(0);
      ASSERT_TRUE(fresh->EvaluateSegment(seg, 0.6f, b));
      expectVecNear(moved[seg], b, 2e-3f,
                    "move " + std::to_string(i) + " segment " + std::to_string(seg));
    }
    e.destroy(&fresh->object());
    e.step(0.02f);
  }
}

// A segment whose points share a container keeps its curve in the container's frame and maps
// it to the world when only the container's pose changed. Every knot kind, under a pose that
// scales alike in every direction and one that does not (where the curve of the mapped points is
// another curve), with points moved inside the container and one moved into another: each must
// still give the curve of the points where they are.
TEST_F(SplineCache, SegmentsKeptInTheirContainersFrameFollowEveryChange) {
  struct Case {
    SplineParameterization knots;
    eng::Vec3 scale;
  };
  const Case cases[] = {{SplineParameterization::Centripetal, eng::Vec3(2)},
                        {SplineParameterization::Centripetal, {1, 3, 0.5f}},
                        {SplineParameterization::Chordal, {1, 3, 0.5f}},
                        {SplineParameterization::Uniform, {1, 3, 0.5f}},
                        {SplineParameterization::Chordal, eng::Vec3(-1.5f)}};
  const std::vector<eng::Vec3> local = {{-2, 0, -1}, {0, 0, 0},  {4, 1, 3},
                                        {9, -1, 4},  {12, 2, 0}, {15, 0, -3}};
  for (const Case& c : cases) {
    const std::string what = "knots " + std::to_string(static_cast<int>(c.knots)) + " scale " +
                             std::to_string(c.scale.y);
    eng::SceneObject* holder = e.createObject("Holder");
    holder->transform().setEulerAngles({10, 30, 0});
    TRSpline* s = makeSpline(local, false, c.knots, "Held");
    s->object().setParent(holder, false);
    eng::SceneObject* other = e.createObject("Other");
    other->transform().setPosition({3, 0, 1});
    for (int step = 0; step < 6; ++step) {
      eng::Vec3 p;
      for (int seg = 1; seg <= 3; ++seg)  // every segment kept before each change
        ASSERT_TRUE(s->EvaluateSegment(seg, 0.3f, p));
      switch (step) {
        case 0:
          holder->transform().setLocalScale(c.scale);
          break;
        case 1:
          holder->transform().setPosition({7, -2, 4});
          break;
        case 2:  // a point moves inside the container, then the holder moves again
          s->GetControlPoint(2)->transform().setLocalPosition({4, 3, 2});
          holder->transform().setEulerAngles({0, 75, 5});
          break;
        case 3:
          s->GetControlPoint(3)->object().setParent(other, true);
          break;
        case 4:
          other->transform().setPosition({-4, 2, 0});
          break;
        default:
          holder->transform().setLocalScale(eng::Vec3(1));
      }
      // Read before the fresh spline is made: making objects starts the cache over.
      const float us[] = {0.0f, 0.45f, 1.0f};
      eng::Vec3 held[4][3];
      for (int seg = 1; seg <= 3; ++seg)
        for (int j = 0; j < 3; ++j) ASSERT_TRUE(s->EvaluateSegment(seg, us[j], held[seg][j]));
      std::vector<eng::Vec3> world;
      for (int k = 0; k < s->Count(); ++k)
        world.push_back(s->GetControlPoint(k)->transform().position());
      TRSpline* fresh = makeSpline(world, false, c.knots, "Fresh");
      for (int seg = 1; seg <= 3; ++seg) {
        for (int j = 0; j < 3; ++j) {
          eng::Vec3 b(0);
          ASSERT_TRUE(fresh->EvaluateSegment(seg, us[j], b));
          expectVecNear(held[seg][j], b, 2e-3f * (1 + glm::length(b)),
                        what + " step " + std::to_string(step) + " segment " + std::to_string(seg));
        }
      }
      e.destroy(&fresh->object());
      e.step(0.02f);
    }
    e.destroy(holder);
    e.destroy(other);
    e.step(0.02f);
  }
}

TEST_F(SplineCache, PointsInTwoTreesFollowBoth) {
  TRSpline* s = makeStraight();
  // Scene data may hang points anywhere: the two last points move to a tree of their own.
  eng::SceneObject* other = e.createObject("Other");
  for (int i = 3; i < 5; ++i) s->GetControlPoint(i)->object().setParent(other, true);
  expectVecNear(at(s, 0.5f), {50, 0, 0}, 1e-4f);
  expectVecNear(at(s, 1.0f), {100, 0, 0}, 1e-4f);
  // Moving the other tree moves only the points in it; the first segment keeps its start.
  other->transform().setPosition({0, 10, 0});
  expectVecNear(at(s, 0.0f), {0, 0, 0}, 1e-4f);
  expectVecNear(at(s, 1.0f), {100, 10, 0}, 1e-4f);
  // And the spline's own tree still counts.
  s->object().transform().setPosition({0, 0, 7});
  expectVecNear(at(s, 0.0f), {0, 0, 7}, 1e-4f);
  expectVecNear(at(s, 1.0f), {100, 10, 0}, 1e-4f);
}

// The one-coordinate form shares the pyramid with the cached segments: fed a segment's knots and
// one coordinate of its points, it gives that coordinate of the segment's position.
TEST_F(SplineCache, InterpolateIsOneCoordinateOfASegment) {
  const std::vector<eng::Vec3> pts = {{-2, 0, -1}, {0, 0, 0}, {4, 1, 3}, {9, -1, 4}};
  for (SplineParameterization kind :
       {SplineParameterization::Centripetal, SplineParameterization::Chordal}) {
    TRSpline* s = makeSpline(pts, false, kind);
    const float alpha = kind == SplineParameterization::Centripetal ? 0.5f : 1.0f;
    float knots[4] = {0, 0, 0, 0};
    for (int j = 0; j < 3; ++j)
      knots[j + 1] = knots[j] + std::pow(glm::length(pts[j + 1] - pts[j]), alpha);
    for (float u : {0.0f, 0.3f, 1.0f, 1.5f}) {
      eng::Vec3 p;
      ASSERT_TRUE(s->EvaluateSegment(1, u, p));
      const float tau = knots[1] + (knots[2] - knots[1]) * u;
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(TRSpline::Interpolate(pts[0][c], pts[1][c], pts[2][c], pts[3][c], knots, tau),
                    p[c], 1e-4f)
            << "u=" << u << " coordinate " << c;
    }
  }
  // Coincident knots: the segment of no extent is its start point.
  const float flat[4] = {0, 1, 1, 2};
  EXPECT_EQ(TRSpline::Interpolate(3, 5, 7, 9, flat, 1), 5);
}

}  // namespace
}  // namespace splinetest
