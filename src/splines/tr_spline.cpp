#include "splines/tr_spline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "splines/tr_anchor_node.h"
#include "splines/tr_blend_chain_node.h"
#include "splines/tr_branch_node.h"
#include "splines/tr_math.h"
#include "splines/tr_point_node.h"
#include "splines/tr_rotation_node.h"
#include "splines/tr_scale_node.h"
#include "splines/tr_spline_animator.h"
#include "splines/tr_trigger_node.h"

namespace TrelvoPro {

namespace {

template <class T, class L>
T* entry(const std::vector<eng::Ref<L>>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(i)].get();
}

bool isIdentity(const eng::Quat& q) { return q.w == 1 && q.x == 0 && q.y == 0 && q.z == 0; }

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

TRSpline::TRSpline() = default;
TRSpline::~TRSpline() = default;

void TRSpline::describe(eng::TypeBuilder& t) {
  t.field("m_parameterization", &TRSpline::m_parameterization)
      .field("m_length", &TRSpline::m_length)
      .field("m_lengthCalcStepT", &TRSpline::m_lengthCalcStepT)
      .field("m_isLooped", &TRSpline::m_isLooped)
      .field("m_splineUp", &TRSpline::m_splineUp)
      .field("m_autoManageEndPoints", &TRSpline::m_autoManageEndPoints)
      .field("m_usePointKeyframeRotation", &TRSpline::m_usePointKeyframeRotation)
      .field("m_ctrlPoints", &TRSpline::m_ctrlPoints)
      .field("m_branchNodes", &TRSpline::m_branchNodes)
      .field("m_triggerNodes", &TRSpline::m_triggerNodes)
      .field("m_rotationChainNodes", &TRSpline::m_rotationChainNodes)
      .field("m_scaleChainNodes", &TRSpline::m_scaleChainNodes)
      .field("m_anchorNodes", &TRSpline::m_anchorNodes)
      .field("m_pointRoot", &TRSpline::m_pointRoot)
      .field("m_versionMajor", &TRSpline::m_versionMajor)
      .field("m_versionMinor", &TRSpline::m_versionMinor)
      .field("m_versionRevision", &TRSpline::m_versionRevision)
      .op("CalculateLengths", &TRSpline::CalculateLengths)
      .op("RecalcEndPoints", &TRSpline::RecalcEndPoints)
      .op("ClearDelayedCommands", &TRSpline::ClearDelayedCommands)
      .op("SetVersionToCurrent", &TRSpline::SetVersionToCurrent);
}

// ---- lists -----------------------------------------------------------------------------------

int TRSpline::Count() const { return static_cast<int>(m_ctrlPoints.size()); }
int TRSpline::TriggerNodeCount() const { return static_cast<int>(m_triggerNodes.size()); }
int TRSpline::BranchNodeCount() const { return static_cast<int>(m_branchNodes.size()); }
int TRSpline::RotationNodeCount() const { return static_cast<int>(m_rotationChainNodes.size()); }
int TRSpline::ScaleNodeCount() const { return static_cast<int>(m_scaleChainNodes.size()); }
int TRSpline::AnchorNodeCount() const { return static_cast<int>(m_anchorNodes.size()); }

TRPointNode* TRSpline::GetControlPoint(int i) const { return entry<TRPointNode>(m_ctrlPoints, i); }
TRTriggerNode* TRSpline::GetTriggerNode(int i) const {
  return entry<TRTriggerNode>(m_triggerNodes, i);
}
TRBranchNode* TRSpline::GetBranchNode(int i) const { return entry<TRBranchNode>(m_branchNodes, i); }
TRBlendChainNode* TRSpline::GetRotationNode(int i) const {
  return entry<TRBlendChainNode>(m_rotationChainNodes, i);
}
TRBlendChainNode* TRSpline::GetScaleNode(int i) const {
  return entry<TRBlendChainNode>(m_scaleChainNodes, i);
}
TRAnchorNode* TRSpline::GetAnchorNode(int i) const { return entry<TRAnchorNode>(m_anchorNodes, i); }

float TRSpline::GetPointLength(int i) const {
  const TRPointNode* p = GetControlPoint(i);
  return p ? p->Length() : 0.0f;
}

void TRSpline::SetPointLength(int i, float length) {
  if (TRPointNode* p = GetControlPoint(i)) p->SetLength(length);
}

int TRSpline::IndexOf(const TRPointNode* p) const {
  if (!p) return -1;
  for (size_t i = 0; i < m_ctrlPoints.size(); ++i)
    if (m_ctrlPoints[i].get() == p) return static_cast<int>(i);
  return -1;
}

// ---- building ----------------------------------------------------------------------------------

TRPointNode* TRSpline::AddPoint(const eng::Vec3& pos, const std::string& ptName) {
  if (m_ctrlPoints.empty()) {
    AddPointInternal(pos, -1, kStartPointName);
    AddPointInternal(pos, -1, kEndPointName);
  }
  TRPointNode* p = AddPointInternal(pos, Count() - 1, ptName);
  RecalcEndPoints(true);
  CalculateLengths();
  return p;
}

TRPointNode* TRSpline::AddPointInternal(const eng::Vec3& pos, int index,
                                        const std::string& ptName) {
  eng::Engine& e = engine();
  if (!m_pointRoot) {
    eng::SceneObject* root = e.createObject("Control Points", &object());
    root->transform().setLocalPosition(eng::Vec3(0));
    root->transform().setLocalRotation(eng::identityQuat());
    m_pointRoot = root->addComponent<TRPointNodeRoot>();
  }
  std::string name = ptName;
  if (name.empty()) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Pt_%03d", Count() - 1);
    name = buf;
  }
  eng::SceneObject* o = e.createObject(std::move(name), &m_pointRoot->object());
  o->transform().setPosition(pos);
  TRPointNode* p = o->addComponent<TRPointNode>();
  p->SetSpline(this);
  if (index < 0 || index >= Count()) {
    m_ctrlPoints.emplace_back(p);
  } else {
    m_ctrlPoints.insert(m_ctrlPoints.begin() + index, eng::Ref<TRPointNode>(p));
    o->setSiblingIndex(index);
  }
  return p;
}

void TRSpline::RecalcEndPoints(bool force) {
  const int n = Count();
  if (n < 3 || !(m_autoManageEndPoints || force)) return;
  TRPointNode* first = GetControlPoint(0);
  TRPointNode* last = GetControlPoint(n - 1);
  TRPointNode* p1 = GetControlPoint(1);
  TRPointNode* p2 = GetControlPoint(2);
  TRPointNode* pm2 = GetControlPoint(n - 2);
  if (!first || !last || !p1 || !p2 || !pm2) return;
  const float a = m_length > 0 ? m_length * 0.05f : 1.0f;
  const eng::Vec3 a1 = p1->transform().position();
  first->transform().setPosition(a1 + a * eng::normalizeOrZero(a1 - p2->transform().position()));
  // Read after moving point 0: with three points, point n-3 is the one just moved.
  TRPointNode* pm3 = GetControlPoint(n - 3);
  if (!pm3) return;
  const eng::Vec3 b1 = pm2->transform().position();
  last->transform().setPosition(b1 + a * eng::normalizeOrZero(b1 - pm3->transform().position()));
}

float TRSpline::MeasureSegment(int ptIdx, eng::Vec3& prev) const {
  float step = m_lengthCalcStepT;
  // A step too small to move t would never end the sampling loop.
  if (!(step >= 1e-6f)) step = 0.01f;
  float sum = 0;
  eng::Vec3 p = prev;
  for (float t = step; t < 1.0f; t += step) {
    if (EvaluateSegment(ptIdx, t, p)) sum += glm::length(p - prev);
    prev = p;
  }
  if (EvaluateSegment(ptIdx, 1.0f, p)) sum += glm::length(p - prev);
  prev = p;
  return sum;
}

void TRSpline::CalculateLengths() {
  const int n = Count();
  if (n < 4) return;
  if (!(m_lengthCalcStepT >= 1e-6f))
    eng::Log::error("TRSpline " + object().path() + ": m_lengthCalcStepT " +
                    std::to_string(m_lengthCalcStepT) +
                    " cannot measure a length; measuring with 0.01 instead");
  SetPointLength(0, 0);
  SetPointLength(1, 0);
  SetPointLength(n - 1, 0);
  m_length = 0;
  const TRPointNode* p1 = GetControlPoint(1);
  eng::Vec3 prev = p1 ? p1->transform().position() : eng::Vec3(0);
  for (int i = 1; i < n - 2; ++i) {
    const float len = MeasureSegment(i, prev);
    SetPointLength(i + 1, len);
    m_length += len;
  }
  if (m_isLooped) {
    const TRPointNode* pl = GetControlPoint(n - 2);
    prev = pl ? pl->transform().position() : eng::Vec3(0);
    const float len = MeasureSegment(n - 2, prev);
    SetPointLength(1, len);
    m_length += len;
  }
}

void TRSpline::SetPoint(int i, float x, float y, float z) { SetPoint(i, eng::Vec3(x, y, z)); }

void TRSpline::SetPoint(int i, const eng::Vec3& p) {
  if (TRPointNode* pt = GetControlPoint(i)) pt->transform().setPosition(p);
}

void TRSpline::SetPoint(int i, const eng::Vec3& p, const eng::Quat& r) {
  if (TRPointNode* pt = GetControlPoint(i)) pt->transform().setPositionAndRotation(p, r);
}

// ---- evaluation --------------------------------------------------------------------------------

bool TRSpline::FindSegmentForT(float t, int& ptIdx, float& segmentT) const {
  const int n = Count();
  if (n < 4 || !std::isfinite(t)) return false;
  const float d = m_length * t;
  float acc = 0;
  const eng::Ref<TRPointNode>* pts = m_ctrlPoints.data();
  // A segment of no length maps all of its parameters to its start, never to 0 / 0.
  for (int i = 1; i < n - 2; ++i) {
    const TRPointNode* p = pts[i + 1].get();
    const float len = p ? p->Length() : 0.0f;
    if (d <= acc + len) {
      ptIdx = i;
      segmentT = len > 0 ? (d - acc) / len : 0.0f;
      return true;
    }
    acc += len;
  }
  if (m_isLooped) {
    const float len = GetPointLength(1);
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
  // Control points share their container, so its world pose is walked once per segment, not
  // once per point; the points' own positions are still read afresh on every call.
  const eng::SceneObject* poseOf = nullptr;
  ContainerPose pose;
  const eng::Ref<TRPointNode>* pts = m_ctrlPoints.data();
  for (int k = 0; k < 4; ++k) {
    if (idx[k] < 0 || idx[k] >= n) return false;
    const TRPointNode* p = pts[idx[k]].get();
    if (!p) return false;
    const eng::SceneObject& o = p->object();
    const eng::Vec3& local = o.transform().localPosition();
    const eng::SceneObject* parent = o.parent();
    if (!parent) {
      out[k] = local;
      continue;
    }
    if (parent != poseOf) {
      pose = containerPose(*parent);
      poseOf = parent;
    }
    out[k] = pose.plain ? pose.position + local
                        : pose.position + pose.rotation * (pose.scale * local);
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

bool TRSpline::GetTangentAtT(float t, eng::Vec3& tangent, float lookAheadDist) const {
  if (!(m_length > 0)) return false;
  const float t1 = std::clamp(t, 0.0f, 1.0f);
  eng::Vec3 p1, p2;
  if (!Evaluate(t1, p1)) return false;
  float t2 = t1 + lookAheadDist / m_length;
  if (t2 > 1 && m_isLooped) t2 -= 1;
  t2 = std::clamp(t2, 0.0f, 1.0f);
  if (!Evaluate(t2, p2)) return false;
  const eng::Vec3 d = p2 - p1;
  if (!std::isfinite(glm::length(d))) return false;
  const eng::Vec3 n = eng::normalizeOrZero(d);
  if (!(glm::length(n) > 0)) return false;
  tangent = n;
  return true;
}

bool TRSpline::GetSplineRotation(float t, eng::Quat& rot, float lookAheadDist) const {
  eng::Vec3 tangent;
  if (!GetTangentAtT(t, tangent, lookAheadDist)) return false;
  rot = eng::lookRotation(tangent, m_splineUp);
  return true;
}

bool TRSpline::GetRotation(float t, eng::Quat& rot, TRBlendChainNode* ignoreNode,
                           float lookAheadDist, float bankLookAheadScalar, float bankAmplify,
                           float maxBank) {
  if (m_usePointKeyframeRotation) {
    int idx = 0;
    float segT = 0;
    if (!FindSegmentForT(t, idx, segT)) return false;
    const TRPointNode* a = GetControlPoint(idx);
    const TRPointNode* b = GetControlPoint(idx + 1);
    if (!a || !b) return false;
    rot = eng::nlerp(a->transform().rotation(), b->transform().rotation(), segT);
    return true;
  }
  bool fromNode = false;
  // Moving forward the last matching node in the list wins; in reverse the first one does.
  const int count = RotationNodeCount();
  for (int k = 0; k < count && !fromNode; ++k) {
    const int i = lookAheadDist < 0 ? k : count - 1 - k;
    auto* node = dynamic_cast<TRRotationNode*>(GetRotationNode(i));
    if (!node || node == ignoreNode || !node->enabled() || !node->object().activeInHierarchy())
      continue;
    if (!(node->BlendInT() <= t && t <= node->BlendOutT())) continue;
    eng::Quat r = rot;
    if (!node->EvaluateRotation(t, r)) continue;
    rot = r;
    if (bankLookAheadScalar == 0 || node->DisableBanking()) return true;
    fromNode = true;
  }
  if (!fromNode) {
    if (!GetSplineRotation(t, rot, lookAheadDist)) return false;
    if (bankLookAheadScalar == 0) return true;
  }
  const float bank = GetBank(t, lookAheadDist, bankLookAheadScalar, bankAmplify, maxBank);
  if (bank != 0) {
    const eng::Vec3 e = eng::quatToEuler(rot);
    rot = eng::eulerToQuat(eng::Vec3(e.x, e.y, bank));
  }
  return true;
}

float TRSpline::GetBank(float t, float lookAheadDist, float bankLookAheadScalar, float amplify,
                        float maxBank) const {
  eng::Vec3 nearDir, farDir;
  if (!GetTangentAtT(t, nearDir, lookAheadDist) ||
      !GetTangentAtT(t, farDir, lookAheadDist * bankLookAheadScalar))
    return 0;
  const float a = std::acos(std::abs(glm::dot(nearDir, farDir))) * eng::kRad2Deg;
  float b = 0;
  if (std::isfinite(a)) {
    const eng::Vec3 right = eng::lookRotation(nearDir, eng::kUp) * eng::kRight;
    b = glm::dot(farDir, right) > 0 ? -a : a;
  }
  b *= amplify;
  if (maxBank != -1 && std::abs(b) > maxBank) b = b < 0 ? -maxBank : maxBank;
  return b;
}

bool TRSpline::GetScale(float t, eng::Vec3& scale, TRBlendChainNode* ignoreNode) {
  const int count = ScaleNodeCount();
  for (int i = 0; i < count; ++i) {
    auto* node = dynamic_cast<TRScaleNode*>(GetScaleNode(i));
    if (!node || node == ignoreNode || !node->enabled() || !node->object().activeInHierarchy())
      continue;
    if (!(node->BlendInT() <= t && t <= node->BlendOutT())) continue;
    if (node->EvaluateScale(t, scale)) return true;
  }
  scale = eng::Vec3(1);
  return true;
}

bool TRSpline::Evaluate(TRSplineAnimator& anim, float t) {
  return Evaluate(anim, t, engine().time().delta(), 1.0f);
}

bool TRSpline::Evaluate(TRSplineAnimator& anim, float t, float deltaTime, float lookAheadDist) {
  using TU = TRSplineAnimator::TransformUpdateType;
  t = std::clamp(t, 0.0f, 1.0f);
  eng::Vec3 pos;
  if (!Evaluate(t, pos)) return false;
  eng::Transform& tr = anim.transform();
  const eng::Quat current = tr.localRotation();
  eng::Quat rot = current;
  const float bankScalar = anim.ApplyBanking() ? anim.BankLookAheadScalar() : 0.0f;
  if (!GetRotation(t, rot, nullptr, lookAheadDist, bankScalar, anim.BankAmplifier(),
                   anim.MaxBank()))
    rot = current;

  if (anim.PositionUpdateType() == TU::Global) {
    tr.setPosition(pos);
  } else {
    tr.setLocalPosition(pos);
  }

  const bool apply[3] = {anim.ApplyPitch(), anim.ApplyHeading(), anim.ApplyRoll()};
  if (anim.UseSplineRotation() && (apply[0] || apply[1] || apply[2])) {
    const eng::Vec3 target = eng::quatToEuler(rot);
    const eng::Vec3 cur = eng::quatToEuler(current);
    eng::Vec3 result = cur;
    if (anim.SmoothRotation()) {
      eng::Vec3 rad = cur * eng::kDeg2Rad;
      for (int c = 0; c < 3; ++c)
        if (apply[c])
          rad[c] = TRMath::SmoothEasyInAngle(rad[c], target[c] * eng::kDeg2Rad,
                                             anim.RotationSmoother(), deltaTime * 0.0003f);
      result = rad * eng::kRad2Deg;
    } else {
      for (int c = 0; c < 3; ++c)
        if (apply[c]) result[c] = target[c];
    }
    const eng::Quat q = eng::eulerToQuat(result);
    if (anim.RotationUpdateType() == TU::Global) {
      tr.setRotation(q);
    } else {
      tr.setLocalRotation(q);
    }
  }

  eng::Vec3 s(1);
  GetScale(t, s, nullptr);
  tr.setLocalScale(s * anim.BaseLocalScale());
  return true;
}

void TRSpline::EvaluateNodes(TRSplineAnimator& anim, float prevTVal, float nextTVal) {
  // By index: a node's reaction may send the animator elsewhere, never edit these lists.
  for (int i = 0; i < TriggerNodeCount(); ++i)
    if (TRTriggerNode* n = GetTriggerNode(i)) n->Evaluate(anim, prevTVal, nextTVal);
  for (int i = 0; i < BranchNodeCount(); ++i)
    if (TRBranchNode* n = GetBranchNode(i)) n->Evaluate(anim, prevTVal, nextTVal);
}

void TRSpline::ClearDelayedCommands() {
  for (int i = 0; i < TriggerNodeCount(); ++i)
    if (TRTriggerNode* n = GetTriggerNode(i)) n->ClearDelayedCommands();
}

// ---- version -------------------------------------------------------------------------------------

bool TRSpline::IsCurrentVersion() const {
  return m_versionMajor == kCurrentVersionMajor && m_versionMinor == kCurrentVersionMinor &&
         m_versionRevision == kCurrentVersionRevision;
}

void TRSpline::SetVersion(int major, int minor, int revision) {
  m_versionMajor = major;
  m_versionMinor = minor;
  m_versionRevision = revision;
}

void TRSpline::SetVersionToCurrent() {
  SetVersion(kCurrentVersionMajor, kCurrentVersionMinor, kCurrentVersionRevision);
  for (TRSpline* s : object().getComponentsInChildren<TRSpline>(true))
    s->SetVersion(kCurrentVersionMajor, kCurrentVersionMinor, kCurrentVersionRevision);
}

}  // namespace TrelvoPro
