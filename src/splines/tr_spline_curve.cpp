// Curve evaluation of TRSpline: segment lookup by length, the four points of a segment, and the
// Barry-Goldman pyramid over them.
#include <cmath>

#include "platform/core/change_epoch.h"
#include "platform/core/scene_object.h"
#include "splines/tr_point_node.h"
#include "splines/tr_spline.h"

namespace TrelvoPro {

namespace {

bool isIdentity(const eng::Quat& q) {
  return q.w == 1 && q.x == 0 && q.y == 0 && q.z == 0;
}

// The world pose of a control point container. When no level turns or scales (containers sit
// at zero with no rotation under a spline that is only moved) it is the sum of the local
// positions, which is what Transform::worldPose computes there, minus its multiplications by
// exactly 1; otherwise it is worldPose itself.
struct ContainerPose {
  eng::Vec3 position{0};
  eng::Quat rotation{1, 0, 0, 0};
  eng::Vec3 scale{1};
  bool plain = true;  // identity rotation and unit scale
};

ContainerPose containerPose(const eng::SceneObject& o) {
  ContainerPose pose;
  // Usually every level only moves: the world position is then the sum of local ones.
  for (const eng::SceneObject* x = &o; x; x = x->parent()) {
    const eng::Transform& t = x->transform();
    if (!isIdentity(t.localRotation()) || t.localScale() != eng::Vec3(1)) {
      pose.plain = false;
      break;
    }
    pose.position += t.localPosition();
  }
  if (pose.plain) return pose;
  const eng::Transform::Pose w = o.transform().worldPose();
  pose.position = w.position;
  pose.rotation = w.rotation;
  pose.scale = w.scale;
  return pose;
}

}  // namespace

const TRSpline::PointCache& TRSpline::Points() const {
  PointCache& c = m_cache;
  if (c.epoch == eng::ChangeEpoch::now() && c.listData == m_ctrlPoints.data() &&
      c.listSize == m_ctrlPoints.size()) {
    // The roots are alive: nothing was destroyed since (that would have changed the epoch).
    bool fresh = true;
    for (const auto& [root, version] : c.trees) fresh &= root->treeVersion() == version;
    if (fresh) return c;
  }
  const size_t n = m_ctrlPoints.size();
  c.trees.clear();
  c.position.resize(n);
  c.length.resize(n);
  c.alive.resize(n);
  // Control points share their container, so its world pose is walked once, not per point.
  const eng::SceneObject* poseOf = nullptr;
  ContainerPose pose;
  for (size_t i = 0; i < n; ++i) {
    const TRPointNode* p = m_ctrlPoints[i].get();
    c.alive[i] = p != nullptr;
    c.length[i] = p ? p->Length() : 0.0f;
    if (!p) {
      c.position[i] = eng::Vec3(0);
      continue;
    }
    const eng::SceneObject& o = p->object();
    const eng::Vec3& local = o.transform().localPosition();
    const eng::SceneObject* parent = o.parent();
    const eng::SceneObject* root = &o;
    while (root->parent()) root = root->parent();
    bool known = false;
    for (const auto& tr : c.trees) known |= tr.first == root;
    if (!known) c.trees.emplace_back(root, root->treeVersion());
    if (!parent) {
      c.position[i] = local;
      continue;
    }
    if (parent != poseOf) {
      pose = containerPose(*parent);
      poseOf = parent;
    }
    c.position[i] =
        pose.plain ? pose.position + local : pose.position + pose.rotation * (pose.scale * local);
  }
  c.epoch = eng::ChangeEpoch::now();
  c.listData = m_ctrlPoints.data();
  c.listSize = n;
  return c;
}

bool TRSpline::FindSegmentForT(float t, int& ptIdx, float& segmentT) const {
  const int n = Count();
  if (n < 4 || !std::isfinite(t)) return false;
  const float d = m_length * t;
  float acc = 0;
  const float* lengths = Points().length.data();
  // A segment of no length maps all of its parameters to its start, never to 0 / 0.
  for (int i = 1; i < n - 2; ++i) {
    const float len = lengths[i + 1];
    if (d <= acc + len) {
      ptIdx = i;
      segmentT = len > 0 ? (d - acc) / len : 0.0f;
      return true;
    }
    acc += len;
  }
  if (m_isLooped) {
    const float len = lengths[1];
    if (d <= acc + len) {
      ptIdx = n - 2;
      segmentT = len > 0 ? (d - acc) / len : 0.0f;
      return true;
    }
  }
  return false;
}

bool TRSpline::SegmentPoints(int ptIdx, eng::Vec3 out[4]) const {
  const int n = Count();
  int idx[4] = {ptIdx - 1, ptIdx, ptIdx + 1, ptIdx + 2};
  if (m_isLooped) {
    if (ptIdx == 1) {
      idx[0] = n - 2;
    } else if (ptIdx == n - 3) {
      idx[3] = 1;
    } else if (ptIdx == n - 2) {
      idx[2] = 1;
      idx[3] = 2;
    }
  }
  const PointCache& c = Points();
  for (int k = 0; k < 4; ++k) {
    if (idx[k] < 0 || idx[k] >= n || !c.alive[static_cast<size_t>(idx[k])]) return false;
    out[k] = c.position[static_cast<size_t>(idx[k])];
  }
  return true;
}

namespace {

// The weights of the pyramid for one curve parameter: every coordinate shares them.
//   A1 = a10 P0 + a11 P1, A2 = a20 P1 + a21 P2, A3 = a30 P2 + a31 P3,
//   B1 = b10 A1 + b11 A2, B2 = b20 A2 + b21 A3, C = c0 B1 + c1 B2.
// A zero outer knot interval means its two points coincide, so the blend is the shared point;
// a zero middle interval (a segment of no extent) gives P1.
struct PyramidWeights {
  float a10, a11, a20, a21, a30, a31, b10, b11, b20, b21, c0, c1;
  bool point;  // the segment has no extent: the result is P1
};

inline PyramidWeights pyramidWeights(const float k[4], float tau) {
  PyramidWeights w{};
  const float t0 = k[0], t1 = k[1], t2 = k[2], t3 = k[3];
  if (!(t2 - t1 > 0)) {
    w.point = true;
    return w;
  }
  if (t1 - t0 > 0) {
    w.a10 = (t1 - tau) / (t1 - t0);
    w.a11 = (tau - t0) / (t1 - t0);
  } else {
    w.a11 = 1;
  }
  w.a20 = (t2 - tau) / (t2 - t1);
  w.a21 = (tau - t1) / (t2 - t1);
  if (t3 - t2 > 0) {
    w.a30 = (t3 - tau) / (t3 - t2);
    w.a31 = (tau - t2) / (t3 - t2);
  } else {
    w.a30 = 1;
  }
  w.b10 = (t2 - tau) / (t2 - t0);
  w.b11 = (tau - t0) / (t2 - t0);
  w.b20 = (t3 - tau) / (t3 - t1);
  w.b21 = (tau - t1) / (t3 - t1);
  w.c0 = w.a20;
  w.c1 = w.a21;
  return w;
}

template <class V>
inline V applyPyramid(const PyramidWeights& w, const V& p0, const V& p1, const V& p2, const V& p3) {
  if (w.point) return p1;
  const V a1 = w.a10 * p0 + w.a11 * p1;
  const V a2 = w.a20 * p1 + w.a21 * p2;
  const V a3 = w.a30 * p2 + w.a31 * p3;
  const V b1 = w.b10 * a1 + w.b11 * a2;
  const V b2 = w.b20 * a2 + w.b21 * a3;
  return w.c0 * b1 + w.c1 * b2;
}

}  // namespace

float TRSpline::Interpolate(float v0, float v1, float v2, float v3, const float time[4], float t) {
  return applyPyramid(pyramidWeights(time, t), v0, v1, v2, v3);
}

bool TRSpline::EvaluateSegment(int ptIdx, float t, eng::Vec3& pos) const {
  if (ptIdx < 1 || Count() < 4) return false;
  eng::Vec3 p[4];
  if (!SegmentPoints(ptIdx, p)) return false;
  float knots[4] = {0, 1, 2, 3};
  if (m_parameterization != SplineParameterization::Uniform) {
    for (int j = 0; j < 3; ++j) {
      const eng::Vec3 d = p[j + 1] - p[j];
      const float d2 = glm::dot(d, d);
      const float step = m_parameterization == SplineParameterization::Centripetal
                             ? std::pow(d2, 0.25f)
                             : std::sqrt(d2);
      knots[j + 1] = knots[j] + step;
    }
  }
  const float tau = knots[1] + (knots[2] - knots[1]) * t;
  // Evaluated relative to the segment's start: far from the origin, absolute coordinates lose
  // the small differences between close points to rounding.
  const eng::Vec3 o = p[1];
  pos = o + applyPyramid(pyramidWeights(knots, tau), p[0] - o, eng::Vec3(0), p[2] - o, p[3] - o);
  return true;
}

bool TRSpline::Evaluate(float t, eng::Vec3& pos) const {
  int idx = 0;
  float segT = 0;
  return FindSegmentForT(t, idx, segT) && EvaluateSegment(idx, segT, pos);
}

bool TRSpline::Evaluate(float t, eng::Vec3& pos, eng::Quat& rot, eng::Vec3& scale,
                        float lookAheadDist, float bankLookAheadScalar, float bankAmplify,
                        float maxBank) {
  if (!Evaluate(t, pos)) return false;
  GetRotation(t, rot, nullptr, lookAheadDist, bankLookAheadScalar, bankAmplify, maxBank);
  GetScale(t, scale, nullptr);
  return true;
}

bool TRSpline::Evaluate(float t, eng::Vec3& pos, eng::Quat& rot, float lookAheadDist,
                        float bankLookAheadScalar) {
  eng::Vec3 scale(1);
  return Evaluate(t, pos, rot, scale, lookAheadDist, bankLookAheadScalar, 1.0f, -1.0f);
}

bool TRSpline::Evaluate(float t, eng::Vec3& pos, eng::Vec3& scale, float lookAheadDist,
                        float bankLookAheadScalar) {
  eng::Quat rot = eng::identityQuat();
  return Evaluate(t, pos, rot, scale, lookAheadDist, bankLookAheadScalar, 1.0f, -1.0f);
}

}  // namespace TrelvoPro
