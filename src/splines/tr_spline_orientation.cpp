// Orientation and placement of TRSpline: tangents, look rotations with rotation nodes and
// banking, scale nodes, and placing an animator's object.
#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "splines/tr_blend_chain_node.h"
#include "splines/tr_math.h"
#include "splines/tr_point_node.h"
#include "splines/tr_rotation_node.h"
#include "splines/tr_scale_node.h"
#include "splines/tr_spline.h"
#include "splines/tr_spline_animator.h"

namespace TrelvoPro {

// The direction is the normalized chord from the point at t to the point lookAheadDist further on,
// so a negative distance gives a direction pointing backward. tangent is written only on success.
bool TRSpline::GetTangentAtT(float t, eng::Vec3& tangent, float lookAheadDist) const {
  // Written as a negated comparison so that a NaN length is refused along with zero, before the
  // division below.
  if (!(m_length > 0)) return false;
  const float t1 = std::clamp(t, 0.0f, 1.0f);
  eng::Vec3 p1, p2;
  if (!Evaluate(t1, p1)) return false;
  float t2 = t1 + lookAheadDist / m_length;
  // On a loop the look-ahead wraps past the end: length 50, t 0.99 and distance 1 give 1.01, then
  // 0.01. An open spline clamps to 1 instead, so at t = 1 a forward look-ahead finds no chord and
  // the call fails.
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

// rot is both input and output: its incoming value is handed to the rotation nodes, and it is left
// as it was when the call fails. Point keyframes come first, then a matching rotation node, then
// the spline's own tangent.
bool TRSpline::GetRotation(float t, eng::Quat& rot, TRBlendChainNode* ignoreNode,
                           float lookAheadDist, float bankLookAheadScalar, float bankAmplify,
                           float maxBank) {
  // This mode returns early, so rotation nodes and banking have no effect in it.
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
    // The sign of the look-ahead stands for the direction of travel. With three nodes, forward
    // travel tries 2, 1, 0 and reverse travel tries 0, 1, 2.
    const int i = lookAheadDist < 0 ? k : count - 1 - k;
    auto* node = dynamic_cast<TRRotationNode*>(GetRotationNode(i));
    if (!node || node == ignoreNode || !node->enabled() || !node->object().activeInHierarchy())
      continue;
    if (!(node->BlendInT() <= t && t <= node->BlendOutT())) continue;
    // Nodes work on a copy, so one that fails cannot spoil rot for the next candidate.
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
  // Bank replaces the z angle rather than adding to it; a bank of exactly 0 keeps the roll a node
  // gave.
  if (bank != 0) {
    const eng::Vec3 e = eng::quatToEuler(rot);
    rot = eng::eulerToQuat(eng::Vec3(e.x, e.y, bank));
  }
  return true;
}

// Bank is the angle in degrees between the tangent at lookAheadDist and one taken with that
// distance scaled, so a straight stretch gives none. If either tangent is unavailable the bank is
// 0.
float TRSpline::GetBank(float t, float lookAheadDist, float bankLookAheadScalar, float amplify,
                        float maxBank) const {
  eng::Vec3 nearDir, farDir;
  if (!GetTangentAtT(t, nearDir, lookAheadDist) ||
      !GetTangentAtT(t, farDir, lookAheadDist * bankLookAheadScalar))
    return 0;
  // The absolute dot product keeps the angle within 0 to 90. Rounding can push it just above 1,
  // where acos gives NaN; the finite check then leaves the bank at 0.
  const float a = std::acos(std::abs(glm::dot(nearDir, farDir))) * eng::kRad2Deg;
  float b = 0;
  if (std::isfinite(a)) {
    const eng::Vec3 right = eng::lookRotation(nearDir, eng::kUp) * eng::kRight;
    b = glm::dot(farDir, right) > 0 ? -a : a;
  }
  b *= amplify;
  // A maxBank of -1 means no limit. With a limit of 25, a bank of -40 becomes -25.
  if (maxBank != -1 && std::abs(b) > maxBank) b = b < 0 ? -maxBank : maxBank;
  return b;
}

// Unlike rotation nodes, scale nodes are tried in list order whatever the direction of travel. The
// result is always true, with a scale of 1 when no node applies.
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

// Only a failed position lookup stops the placement, before the transform is touched. A failed
// rotation falls back to the current one, and position and scale are still written.
bool TRSpline::Evaluate(TRSplineAnimator& anim, float t, float deltaTime, float lookAheadDist) {
  using TU = TRSplineAnimator::TransformUpdateType;
  t = std::clamp(t, 0.0f, 1.0f);
  eng::Vec3 pos;
  if (!Evaluate(t, pos)) return false;
  eng::Transform& tr = anim.transform();
  const eng::Quat current = tr.localRotation();
  eng::Quat rot = current;
  // A scalar of 0 is how GetRotation is told to skip banking.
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
    // Axes that are switched off keep their current angle; indices 0, 1 and 2 are pitch, heading
    // and roll.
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
  // With no scale node in range, s is 1 and the object gets BaseLocalScale() itself.
  tr.setLocalScale(s * anim.BaseLocalScale());
  return true;
}

}  // namespace TrelvoPro
