#include "splines/tr_spline_cache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/core/change_epoch.h"
#include "platform/core/scene_object.h"
#include "splines/tr_point_node.h"
#include "splines/tr_spline.h"

namespace TrelvoPro {

namespace {

bool isIdentity(const eng::Quat& q) {
  return q.w == 1 && q.x == 0 && q.y == 0 && q.z == 0;
}

TRFloat4 lanes(const eng::Vec3& v) {
  return TRFloat4{v.x, v.y, v.z, 0};
}

}  // namespace

TRPyramidKnots TRPyramidKnots::From(const float k[4]) {
  TRPyramidKnots q{};
  q.k0 = k[0];
  q.k1 = k[1];
  q.k2 = k[2];
  q.k3 = k[3];
  q.point = !(k[2] - k[1] > 0);
  q.flatIn = !(k[1] - k[0] > 0);
  q.flatOut = !(k[3] - k[2] > 0);
  // A zero interval's lanes are replaced after the division; 1 keeps that division harmless.
  const float in = q.flatIn ? 1.0f : k[1] - k[0];
  const float mid = q.point ? 1.0f : k[2] - k[1];
  const float out = q.flatOut ? 1.0f : k[3] - k[2];
  q.den1 = TRFloat4{in, in, mid, mid};
  q.den2 = TRFloat4{out, out, k[2] - k[0], k[2] - k[0]};
  q.den3 = TRFloat4{k[3] - k[1], k[3] - k[1], 1, 1};
  return q;
}

// The pyramid's levels as polynomials in u, relative to P1 (tau - k1 = h u):
//   A1 = u a1                  a1 = -h / (k1 - k0) d0          (0 when k0 = k1)
//   A2 = u d2
//   A3 = d2 + (u - 1) a3       a3 = h / (k3 - k2) (d3 - d2)    (0 when k2 = k3)
//   B1 = ((k2 - tau) A1 + (tau - k0) A2) / (k2 - k0) = u b11 + u^2 b12
//   B2 = ((k3 - tau) A2 + (tau - k1) A3) / (k3 - k1) = u b21 + u^2 b22
//   C  = (1 - u) B1 + u B2 = u b11 + u^2 (b12 + b21 - b11) + u^3 (b22 - b12)
TRSegmentCubic TRSegmentCubic::From(const TRPyramidKnots& k, TRFloat4 p1, TRFloat4 d0, TRFloat4 d2,
                                    TRFloat4 d3) {
  const TRFloat4 zero{0, 0, 0, 0};
  TRSegmentCubic c{p1, zero, zero, zero, k.point};
  if (k.point) return c;
  const float g = k.k1 - k.k0, h = k.k2 - k.k1, o = k.k3 - k.k2;
  // The divisions four at a time; a zero interval's lane is not used, 1 keeps it harmless.
  const float q = k.k2 - k.k0;
  const TRFloat4 w = TRFloat4{-h, h, h, g} / TRFloat4{k.flatIn ? 1 : g, k.flatOut ? 1 : o, q, q};
  const float hr = h / (k.k3 - k.k1);
  const TRFloat4 a1 = k.flatIn ? zero : w[0] * d0;
  const TRFloat4 a3 = k.flatOut ? zero : w[1] * (d3 - d2);
  const TRFloat4 b11 = w[2] * a1 + w[3] * d2;
  const TRFloat4 b12 = w[2] * (d2 - a1);
  const TRFloat4 b21 = d2 + hr * (d2 - a3);
  const TRFloat4 b22 = hr * (a3 - d2);
  c.c1 = b11;
  c.c2 = b12 + b21 - b11;
  c.c3 = b22 - b12;
  return c;
}

// ---- evaluation: the hot path, inline so that it compiles into one function ------------------

inline size_t TRSplineCache::bucketOf(float d) const {
  const float x = d * bucketScale_;
  if (!(x > 0)) return 0;
  if (!(x < bucketCount_)) return bucketStart_.size() - 1;
  return static_cast<size_t>(x);
}

inline size_t TRSplineCache::firstReaching(float d) const {
  if (bucketStart_.empty()) return firstReachingWithoutBuckets(d);
  // The answer lies within kScan of the bucket's start; the ends past the last segment are
  // infinite, so counting the ends below d from there gives it.
  const float* e = ends_.data();
  const float* from = e + bucketStart_[bucketOf(d)];
  uint32_t below = 0;
  for (size_t k = 0; k < kScan; ++k) below += !(d <= from[k]);
  return static_cast<size_t>(from - e) + below;
}

inline bool TRSplineCache::segmentAt(float length, float t, int& ptIdx, float& segmentT) const {
  const float d = length * t;
  // A NaN distance reaches no segment, as in the walk (and has no bucket).
  if (d != d) return false;
  const size_t m = lengths_.size();
  const size_t i = firstReaching(d);
  // A segment of no length maps all of its parameters to its start, never to 0 / 0.
  if (i < m) {
    const float acc = i > 0 ? ends_[i - 1] : 0.0f;
    const float len = lengths_[i];
    ptIdx = static_cast<int>(i) + 1;
    segmentT = len > 0 ? (d - acc) / len : 0.0f;
    return true;
  }
  if (looped_) {
    const float acc = m > 0 ? ends_[m - 1] : 0.0f;
    const float len = closingLength_;
    if (d <= acc + len) {
      ptIdx = count() - 2;
      segmentT = len > 0 ? (d - acc) / len : 0.0f;
      return true;
    }
  }
  return false;
}

// ptIdx is a segment number, 1 to n-2.
inline bool TRSplineCache::evaluateSegment(int ptIdx, float t, eng::Vec3& pos) {
  const Shape& s = shape(ptIdx);
  if (!s.ok) return false;
  const TRFloat4 r = s.cubic.At(t);
  pos = eng::Vec3(r[0], r[1], r[2]);
  return true;
}

bool TRSplineCache::evaluateAt(float length, float t, eng::Vec3& pos) {
  int idx = 0;
  float segT = 0;
  return segmentAt(length, t, idx, segT) && evaluateSegment(idx, segT, pos);
}

bool TRSplineCache::findSegment(float length, float t, int& ptIdx, float& segmentT) const {
  return segmentAt(length, t, ptIdx, segmentT);
}

bool TRSplineCache::evaluate(int ptIdx, float t, eng::Vec3& pos) {
  // Segment n-2 is the closing one of a looped spline; none lies beyond it.
  return ptIdx >= 1 && ptIdx <= count() - 2 && evaluateSegment(ptIdx, t, pos);
}

// ---- keeping up with the scene ---------------------------------------------------------------

void TRSplineCache::refreshSlow(const std::vector<eng::Ref<TRPointNode>>& points,
                                SplineParameterization knots, bool looped) {
  if (epoch_ != eng::ChangeEpoch::now() || listData_ != points.data() ||
      listSize_ != points.size() || knots_ != knots || looped_ != looped) {
    knots_ = knots;
    looped_ = looped;
    rebuild(points);
    return;
  }
  for (Tree& t : trees_) t.version = t.root->treeVersion();
  ++generation_;
}

void TRSplineCache::rebuild(const std::vector<eng::Ref<TRPointNode>>& points) {
  const size_t n = points.size();
  epoch_ = eng::ChangeEpoch::now();
  listData_ = points.data();
  listSize_ = n;
  ++generation_;
  trees_.clear();
  containers_.clear();
  points_.assign(n, Point{});
  // Kept cubics belong to the old layout's containers.
  shapes_.assign(n, Shape{});
  for (size_t i = 0; i < n; ++i) {
    const TRPointNode* p = points[i].get();
    if (!p) continue;
    const eng::SceneObject& o = p->object();
    Point& pt = points_[i];
    pt.transform = &o.transform();
    pt.length = p->Length();
    const eng::SceneObject* root = &o;
    while (root->parent()) root = root->parent();
    bool known = false;
    for (const Tree& t : trees_) known |= t.root == root;
    if (!known) trees_.push_back({root, root->treeVersion()});
    if (const eng::SceneObject* parent = o.parent()) {
      // Points share their container, so its pose is walked once per run, not per point.
      if (containers_.empty() || containers_.back().object != parent)
        containers_.push_back(Container{parent});
      pt.container = static_cast<int>(containers_.size()) - 1;
    }
  }
  // Segment i ends at point i+1 and holds its length; the closing one's is on point 1.
  closingLength_ = n > 1 ? points_[1].length : 0.0f;
  lengths_.clear();
  for (size_t i = 1; i + 2 < n; ++i) lengths_.push_back(points_[i + 1].length);
  // Each end is the running sum the walk over the segments reaches, rounded the same way, so a
  // distance matched against the ends gets the walk's own answer.
  ends_.clear();
  ascending_ = true;
  float acc = 0;
  for (float len : lengths_) {
    ascending_ &= len >= 0;
    acc = acc + len;
    ends_.push_back(acc);
  }
  ends_.insert(ends_.end(), kScan, std::numeric_limits<float>::infinity());
  buildBuckets();
}

void TRSplineCache::buildBuckets() {
  bucketStart_.clear();
  const size_t m = lengths_.size();
  const float total = m > 0 ? ends_[m - 1] : 0.0f;
  if (!ascending_ || !(total > 0) || !std::isfinite(total)) return;
  // About four buckets a segment, more when a few long segments crowd the others together; a
  // curve too long for a table of a few megabytes, or too uneven, is bisected instead.
  const size_t most = std::min(64 * std::bit_ceil(m), size_t{1} << 20);
  for (size_t buckets = std::bit_ceil(4 * m); buckets <= most; buckets *= 2) {
    bucketScale_ = static_cast<float>(buckets) / total;
    bucketCount_ = static_cast<float>(buckets);
    if (!std::isfinite(bucketScale_)) break;
    bucketStart_.assign(buckets + 1, static_cast<uint32_t>(m));
    size_t b = 0, crowd = 0, prev = 0;
    bool fits = true;
    for (size_t i = 0; i < m && fits; ++i) {
      const size_t bi = bucketOf(ends_[i]);
      crowd = bi == prev && i > 0 ? crowd + 1 : 1;
      prev = bi;
      fits = crowd <= kScan;
      for (; b <= bi; ++b) bucketStart_[b] = static_cast<uint32_t>(i);
    }
    if (fits) return;
  }
  bucketStart_.clear();
}

size_t TRSplineCache::firstReachingWithoutBuckets(float d) const {
  const float* e = ends_.data();
  const size_t m = lengths_.size();
  if (ascending_ && m > 0) {
    size_t i = 0, span = m;
    while (span > 1) {
      const size_t half = span / 2;
      i += d <= e[i + half - 1] ? 0 : half;
      span -= half;
    }
    return i + (d <= e[i] ? 0 : 1);
  }
  size_t i = 0;
  while (i < m && !(d <= e[i])) ++i;
  return i;
}

const TRSplineCache::Container& TRSplineCache::containerPose(size_t ci) {
  Container& c = containers_[ci];
  if (c.stamp == generation_) return c;
  c.stamp = generation_;
  // Usually every level only moves: the world position is then the sum of local ones, which
  // is what Transform::worldPose computes there, minus its multiplications by exactly 1.
  c.plain = true;
  c.position = eng::Vec3(0);
  for (const eng::SceneObject* x = c.object; x; x = x->parent()) {
    const eng::Transform& t = x->transform();
    if (!isIdentity(t.localRotation()) || t.localScale() != eng::Vec3(1)) {
      c.plain = false;
      break;
    }
    c.position += t.localPosition();
  }
  if (!c.plain) {
    const eng::Transform::Pose w = c.object->transform().worldPose();
    c.position = w.position;
    c.rotation = w.rotation;
    c.scale = w.scale;
  }
  return c;
}

const eng::Vec3& TRSplineCache::position(size_t i) {
  Point& pt = points_[i];
  if (pt.stamp == generation_) return pt.position;
  pt.stamp = generation_;
  const eng::Vec3& local = pt.transform->localPosition();
  if (pt.container < 0) {
    pt.position = local;
    return pt.position;
  }
  const Container& c = containerPose(static_cast<size_t>(pt.container));
  pt.position = c.plain ? c.position + local : c.position + c.rotation * (c.scale * local);
  return pt.position;
}

TRSegmentCubic TRSplineCache::cubicOf(const eng::Vec3 p[4]) const {
  float k[4] = {0, 1, 2, 3};
  if (knots_ != SplineParameterization::Uniform) {
    for (int j = 0; j < 3; ++j) {
      const eng::Vec3 d = p[j + 1] - p[j];
      const float d2 = glm::dot(d, d);
      // The fourth root as two square roots: a rounding apart from pow(d2, 0.25), at a fraction
      // of its cost, which counts where a moving holder rebuilds a segment per evaluation.
      const float step =
          knots_ == SplineParameterization::Centripetal ? std::sqrt(std::sqrt(d2)) : std::sqrt(d2);
      k[j + 1] = k[j] + step;
    }
  }
  return TRSegmentCubic::From(TRPyramidKnots::From(k), lanes(p[1]), lanes(p[0] - p[1]),
                              lanes(p[2] - p[1]), lanes(p[3] - p[1]));
}

bool TRSplineCache::fromContainer(const int idx[4], Shape& s) {
  const int ci = points_[static_cast<size_t>(idx[0])].container;
  if (ci < 0) return false;
  for (int k = 1; k < 4; ++k)
    if (points_[static_cast<size_t>(idx[k])].container != ci) return false;
  const Container& c = containerPose(static_cast<size_t>(ci));
  // Uniform knots do not depend on distances, so any pose keeps them; the others need distances
  // scaled alike in every direction.
  if (!c.plain && knots_ != SplineParameterization::Uniform &&
      !(c.scale.x == c.scale.y && c.scale.y == c.scale.z))
    return false;
  eng::Vec3 local[4];
  bool same = s.localContainer == ci;
  for (int k = 0; k < 4; ++k) {
    local[k] = points_[static_cast<size_t>(idx[k])].transform->localPosition();
    same = same && local[k] == s.localAt[k];
  }
  if (!same) {
    s.local = cubicOf(local);
    s.localContainer = ci;
    for (int k = 0; k < 4; ++k) s.localAt[k] = local[k];
  }
  s.cubic = s.local;
  if (c.plain) {
    s.cubic.c0 += lanes(c.position);
    return true;
  }
  // The point maps with the whole pose, the other coefficients (differences of points) with its
  // turn and scale alone.
  auto linear = [&c](TRFloat4 v) {
    return lanes(c.rotation * (c.scale * eng::Vec3(v[0], v[1], v[2])));
  };
  s.cubic.c0 = lanes(c.position) + linear(s.local.c0);
  s.cubic.c1 = linear(s.local.c1);
  s.cubic.c2 = linear(s.local.c2);
  s.cubic.c3 = linear(s.local.c3);
  return true;
}

void TRSplineCache::buildShape(int ptIdx, Shape& s) {
  const int n = count();
  int idx[4] = {ptIdx - 1, ptIdx, ptIdx + 1, ptIdx + 2};
  if (looped_) {
    if (ptIdx == 1) {
      idx[0] = n - 2;
    } else if (ptIdx == n - 3) {
      idx[3] = 1;
    } else if (ptIdx == n - 2) {
      idx[2] = 1;
      idx[3] = 2;
    }
  }
  s.stamp = generation_;
  s.ok = false;
  for (int k = 0; k < 4; ++k)
    if (idx[k] < 0 || idx[k] >= n || !points_[static_cast<size_t>(idx[k])].transform) return;
  s.ok = true;
  if (fromContainer(idx, s)) return;
  eng::Vec3 p[4];
  for (int k = 0; k < 4; ++k) p[k] = position(static_cast<size_t>(idx[k]));
  s.cubic = cubicOf(p);
}

}  // namespace TrelvoPro
