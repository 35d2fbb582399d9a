#pragma once
// What a spline's evaluation derives from its control points, kept between calls: evaluation
// runs many times per step (look-ahead, banking, adaptive sub-steps) while points rarely move.
//
// Two parts go stale separately, found by counters rather than notifications:
// - the layout: which points there are, their lengths, their parents and the trees they sit in,
//   the cumulative segment lengths, and the knot kind and loop flag it was built for. Stale when
//   ChangeEpoch moves (any object or component made or destroyed, any re-parenting, any field
//   written from data or a point length set), when the point list is another one, or when the
//   knot kind or loop flag differs;
// - the shapes: world positions of the points, and per segment the cubic its knots make of its
//   four points. Stale when a transform is set in a tree that holds a point (the roots'
//   versions). They are then rebuilt lazily, segment by segment, as evaluation reaches them, so
//   a spline whose holder moves every frame costs one segment per evaluation, not the whole
//   curve; and a segment whose points stayed where they were in their container only maps the
//   cubic it kept in the container's frame to the container's new pose.
//
// refresh() checks both once; the lookups after it trust them. Segment lookups are those of the
// walk over the points' lengths, to the bit; positions are the pyramid's over the points' world
// positions but for rounding.
#include <cstdint>
#include <vector>

#include "platform/core/change_epoch.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace TrelvoPro {

class TRPointNode;
enum class SplineParameterization;

// Four floats in one register (a GCC and clang vector extension): lanes hold x, y, z and a
// spare, or four weights of the pyramid. Each lane is rounded as the scalar operation is.
using TRFloat4 = float __attribute__((vector_size(16)));

// The knots of one segment, ready for the Barry-Goldman pyramid: den1..den3 hold the intervals
// it divides by, in the lanes of the weights they give (a10 a11 a20 a21 | a30 a31 b10 b11 |
// b20 b21 - -). Coincident points give zero intervals: a zero outer one (k0 = k1 or k2 = k3)
// makes that first-level blend the shared point, a zero middle one (a segment of no extent)
// gives P1.
struct TRPyramidKnots {
  float k0, k1, k2, k3;
  TRFloat4 den1, den2, den3;
  bool point;    // k1 = k2
  bool flatIn;   // k0 = k1
  bool flatOut;  // k2 = k3

  static TRPyramidKnots From(const float k[4]);
  // The pyramid over P0..P3 at curve parameter tau, lane by lane.
  TRFloat4 Apply(float tau, TRFloat4 p0, TRFloat4 p1, TRFloat4 p2, TRFloat4 p3) const;
};

// A1 = a10 P0 + a11 P1, A2 = a20 P1 + a21 P2, A3 = a30 P2 + a31 P3,
// B1 = b10 A1 + b11 A2, B2 = b20 A2 + b21 A3, C = a20 B1 + a21 B2:
// the ten weights come from three divisions of four lanes each.
inline TRFloat4 TRPyramidKnots::Apply(float tau, TRFloat4 p0, TRFloat4 p1, TRFloat4 p2,
                                      TRFloat4 p3) const {
  if (point) return p1;
  TRFloat4 w1 = TRFloat4{k1, tau, k2, tau} - TRFloat4{tau, k0, tau, k1};
  TRFloat4 w2 = TRFloat4{k3, tau, k2, tau} - TRFloat4{tau, k2, tau, k0};
  TRFloat4 w3 = TRFloat4{k3, tau, 1, 1} - TRFloat4{tau, k1, 0, 0};
  w1 /= den1;
  w2 /= den2;
  w3 /= den3;
  if (flatIn) {
    w1[0] = 0;
    w1[1] = 1;
  }
  if (flatOut) {
    w2[0] = 1;
    w2[1] = 0;
  }
  const TRFloat4 a1 = w1[0] * p0 + w1[1] * p1;
  const TRFloat4 a2 = w1[2] * p1 + w1[3] * p2;
  const TRFloat4 a3 = w2[0] * p2 + w2[1] * p3;
  const TRFloat4 b1 = w2[2] * a1 + w2[3] * a2;
  const TRFloat4 b2 = w3[0] * a2 + w3[1] * a3;
  return w1[2] * b1 + w1[3] * b2;
}

// One segment's curve as a cubic in its own parameter u (tau = k1 + (k2 - k1) u): with the
// knots fixed, every weight of the pyramid is linear in u, so its result is
// c0 + c1 u + c2 u^2 + c3 u^3. Built once per segment, it costs three multiplications and three
// additions per evaluation instead of ten divisions. The same curve as the pyramid but for
// rounding, with the pyramid's answers for coincident points: a segment of no extent is its
// start for every u.
struct TRSegmentCubic {
  TRFloat4 c0, c1, c2, c3;
  bool point;  // no extent: c0 whatever u is, as the pyramid gives

  // The pyramid over P1 + d0, P1, P1 + d2, P1 + d3 (offsets from the segment's start, so that
  // far from the origin the small differences between close points survive rounding).
  static TRSegmentCubic From(const TRPyramidKnots& k, TRFloat4 p1, TRFloat4 d0, TRFloat4 d2,
                             TRFloat4 d3);
  TRFloat4 At(float u) const {
    if (point) return c0;
    return c0 + u * (c1 + u * (c2 + u * c3));
  }
};

class TRSplineCache {
 public:
  // Brings the cache up to date with the points; call before the lookups of one operation.
  void refresh(const std::vector<eng::Ref<TRPointNode>>& points, SplineParameterization knots,
               bool looped) {
    if (epoch_ == eng::ChangeEpoch::now() && listData_ == points.data() &&
        listSize_ == points.size() && knots_ == knots && looped_ == looped && treesUnmoved())
      return;
    refreshSlow(points, knots, looped);
  }

  int count() const { return static_cast<int>(listSize_); }
  // The segment holding distance `length` * t along the curve and the parameter inside it.
  // `length` is the spline's stored total; segments are matched by their cumulative lengths.
  bool findSegment(float length, float t, int& ptIdx, float& segmentT) const;
  // Position on segment ptIdx at its own parameter t (not clamped); false when the segment's
  // four points do not all exist.
  bool evaluate(int ptIdx, float t, eng::Vec3& pos);
  // Both in one: the position at distance `length` * t.
  bool evaluateAt(float length, float t, eng::Vec3& pos);

 private:
  struct Tree {
    const eng::SceneObject* root;
    uint64_t version;
  };
  struct Point {
    const eng::Transform* transform = nullptr;  // none: the point no longer exists
    int container = -1;                         // index in containers_, -1: no parent
    float length = 0;                           // TRPointNode::Length
    uint64_t stamp = 0;                         // generation of `position`
    eng::Vec3 position{0};
  };
  // The parent of a run of points (usually one "Control Points" object for all of them).
  struct Container {
    const eng::SceneObject* object;
    uint64_t stamp = 0;  // generation of the pose below
    eng::Vec3 position{0};
    eng::Quat rotation{1, 0, 0, 0};
    eng::Vec3 scale{1};
    bool plain = true;  // no level above turns or scales: positions just add up
  };
  // One segment's curve. When its four points share a container, the cubic is also kept in the
  // container's frame with the points' local positions it came from: the curve of points moved,
  // turned and scaled alike (the same scale on every axis) is the same curve moved, turned and
  // scaled, so while the points stay where they are in the container, a move of the container or
  // of anything above it only maps the kept cubic afresh.
  struct Shape {
    TRSegmentCubic cubic;
    uint64_t stamp = 0;       // generation it was built in
    bool ok = false;          // all four points exist
    int localContainer = -1;  // the container `local` is kept for; -1: none kept
    TRSegmentCubic local;
    eng::Vec3 localAt[4];
  };

  // The roots are alive: nothing was destroyed since the layout was built (that would have
  // moved the epoch).
  bool treesUnmoved() const {
    for (const Tree& t : trees_)
      if (t.root->treeVersion() != t.version) return false;
    return true;
  }
  void refreshSlow(const std::vector<eng::Ref<TRPointNode>>& points, SplineParameterization knots,
                   bool looped);
  void rebuild(const std::vector<eng::Ref<TRPointNode>>& points);
  void buildBuckets();
  size_t bucketOf(float d) const;
  // Index of the first segment (0 = segment 1) whose cumulative end reaches d; ends_.size()
  // when none does.
  size_t firstReaching(float d) const;
  size_t firstReachingWithoutBuckets(float d) const;
  bool segmentAt(float length, float t, int& ptIdx, float& segmentT) const;
  bool evaluateSegment(int ptIdx, float t, eng::Vec3& pos);
  const eng::Vec3& position(size_t i);
  // The container's world pose, worked out once per generation.
  const Container& containerPose(size_t c);
  TRSegmentCubic cubicOf(const eng::Vec3 p[4]) const;
  // The world cubic from the one kept in the container's frame, when the segment's points share
  // a container whose pose maps distances alike in every direction; false otherwise.
  bool fromContainer(const int idx[4], Shape& s);
  const Shape& shape(int ptIdx) {
    Shape& s = shapes_[static_cast<size_t>(ptIdx)];
    if (s.stamp != generation_) buildShape(ptIdx, s);
    return s;
  }
  void buildShape(int ptIdx, Shape& s);

  // Layout key.
  uint64_t epoch_ = 0;  // 0: never built
  const void* listData_ = nullptr;
  size_t listSize_ = 0;
  SplineParameterization knots_{};
  bool looped_ = false;

  std::vector<Tree> trees_;
  std::vector<Point> points_;
  std::vector<Container> containers_;
  float closingLength_ = 0;     // segment n-2 of a looped spline (the length on point 1)
  std::vector<float> lengths_;  // of segments 1..n-3
  std::vector<float> ends_;     // their cumulative lengths, then kScan infinities
  bool ascending_ = true;       // no length below 0 (or NaN): the ends never fall
  // Where to start looking for a distance: distances are put in buckets by a function that
  // never falls as the distance grows, and bucket b starts at the first segment whose end is in
  // bucket b or a later one. No bucket holds the ends of more than kScan segments, so kScan
  // comparisons from there find the answer. Empty when that cannot be arranged.
  static constexpr size_t kScan = 4;
  std::vector<uint32_t> bucketStart_;
  float bucketScale_ = 0;      // buckets per unit of distance
  float bucketCount_ = 0;      // bucket b holds distances in [b, b + 1) / bucketScale_
  std::vector<Shape> shapes_;  // by segment number; 0 unused
  uint64_t generation_ = 1;    // moves whenever positions may have changed
};

}  // namespace TrelvoPro
