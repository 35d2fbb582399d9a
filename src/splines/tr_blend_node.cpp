/*
 * Computes a rotation or a scale for a spline parameter across three adjoining windows: blend in,
 * main change, blend out. Rotation eases from and back to the spline's own rotation, while scale
 * eases from and back to 1. The evaluators do not read the direction, the uses flags or the
 * banking flag, so a caller that cares about those must check them itself.
 */
#include "splines/tr_blend_node.h"

#include "splines/tr_blend_chain_node.h"
#include "splines/tr_spline.h"

namespace TrelvoPro {

void TRBlendNode::describe(eng::TypeBuilder& t) {
  TRNode::describe(t);
  t.field("m_direction", &TRBlendNode::m_direction)
      .field("m_blendInT", &TRBlendNode::m_blendInT)
      .field("m_tVal", &TRBlendNode::m_tVal)
      .field("m_distance", &TRBlendNode::m_distance)
      .field("m_endT", &TRBlendNode::m_endT)
      .field("m_blendOutT", &TRBlendNode::m_blendOutT)
      .field("m_endPosition", &TRBlendNode::m_endPosition)
      .field("m_startRotation", &TRBlendNode::m_startRotation)
      .field("m_endRotation", &TRBlendNode::m_endRotation)
      .field("m_startScale", &TRBlendNode::m_startScale)
      .field("m_endScale", &TRBlendNode::m_endScale)
      .field("m_usesRotation", &TRBlendNode::m_usesRotation)
      .field("m_usesScale", &TRBlendNode::m_usesScale)
      .field("m_disableBanking", &TRBlendNode::m_disableBanking);
}

float TRBlendNode::GlobalToLocalT(float t) const {
  return TRBlendChainNode::GlobalToLocalT(t, m_tVal, m_endT);
}

eng::Quat TRBlendNode::SplineRotationAt(float t) {
  eng::Quat rot = eng::identityQuat();
  TRSpline* spline = Spline();
  // Identity is returned afresh on failure, so nothing the failed call may have written to rot
  // gets out.
  if (!spline || !spline->GetSplineRotation(t, rot, 1.0f)) return eng::identityQuat();
  return rot;
}

bool TRBlendNode::EvaluateRotation(float t, eng::Quat& rot) {
  // Both ends belong to this window and it is tested first. The blend branches therefore run only
  // strictly outside it, which keeps their divisors above zero.
  if (m_tVal <= t && t <= m_endT) {
    const float a = GlobalToLocalT(t);
    if (a == -1.0f) return false;
    rot = eng::nlerp(m_startRotation, m_endRotation, a);
  } else if (m_blendInT <= t && t < m_tVal) {
    // The spline is sampled at the window's edge, not at t, so the blend starts from one fixed
    // rotation. With blend-in at 0.2 and the start at 0.4, a t of 0.3 is halfway.
    rot = eng::nlerp(SplineRotationAt(m_blendInT), m_startRotation,
                     (t - m_blendInT) / (m_tVal - m_blendInT));
  } else if (m_endT < t && t <= m_blendOutT) {
    rot = eng::nlerp(m_endRotation, SplineRotationAt(m_blendOutT),
                     (t - m_endT) / (m_blendOutT - m_endT));
  }
  // Also true outside all windows, where rot keeps the caller's value; true does not mean that rot
  // was set.
  return true;
}

bool TRBlendNode::EvaluateScale(float t, eng::Vec3& scale) {
  // Scale 1 is the neutral value that the blends start from and return to.
  const eng::Vec3 one(1);
  if (m_tVal <= t && t <= m_endT) {
    const float a = GlobalToLocalT(t);
    if (a == -1.0f) return false;
    scale = m_startScale + (m_endScale - m_startScale) * eng::clamp01(a);
  } else if (m_blendInT <= t && t < m_tVal) {
    const float a = eng::clamp01((t - m_blendInT) / (m_tVal - m_blendInT));
    // With a start scale of 2 and t halfway through the blend-in, this gives 1.5.
    scale = one + (m_startScale - one) * a;
  } else if (m_endT < t && t <= m_blendOutT) {
    const float a = eng::clamp01((t - m_endT) / (m_blendOutT - m_endT));
    scale = m_endScale + (one - m_endScale) * a;
  }
  return true;
}

}  // namespace TrelvoPro
