/*
 * Supplies an animator's rotation from keyframes, easing to and from the spline's own orientation
 * at the window's ends. EvaluateRotation tries the keyframe span first, then the blend-in, then
 * the blend-out. It relies on m_rotations being ordered by tVal, as the front and back entries
 * serve as the span's limits.
 */
#include "splines/tr_rotation_node.h"

#include "splines/tr_spline.h"

namespace TrelvoPro {

void TRRotation::describe(eng::RecordBuilder<TRRotation>& b) {
  b.field("tVal", &TRRotation::tVal)
      .field("Distance", &TRRotation::Distance)
      .field("Rotation", &TRRotation::Rotation)
      .field("Position", &TRRotation::Position);
}

void TRRotationNode::describe(eng::TypeBuilder& t) {
  TRBlendChainNode::describe(t);
  t.field("m_rotations", &TRRotationNode::m_rotations)
      .field("m_disableBanking", &TRRotationNode::m_disableBanking);
}

float TRRotationNode::tVal() {
  return m_rotations.empty() ? -1.0f : m_rotations.front().tVal;
}

void TRRotationNode::SettVal(float t) {
  // Distance is stored separately and keeps its old value, so a caller moving the keyframe has to
  // write both.
  if (!m_rotations.empty()) m_rotations.front().tVal = t;
}

float TRRotationNode::Distance() {
  return m_rotations.empty() ? -1.0f : m_rotations.front().Distance;
}

void TRRotationNode::SetDistance(float d) {
  if (!m_rotations.empty()) m_rotations.front().Distance = d;
}

float TRRotationNode::LastTVal() const {
  return m_rotations.empty() ? -1.0f : m_rotations.back().tVal;
}

eng::Quat TRRotationNode::SplineRotationAt(float t) {
  eng::Quat rot = eng::identityQuat();
  TRSpline* spline = Spline();
  if (!spline || !spline->GetSplineRotation(t, rot, 1.0f)) return eng::identityQuat();
  return rot;
}

bool TRRotationNode::EvaluateRotation(float t, eng::Quat& rot) {
  // A node without keyframes is broken data; refuse rather than read past the list.
  if (m_rotations.empty()) return false;
  const TRRotation& first = m_rotations.front();
  const TRRotation& last = m_rotations.back();
  const size_t m = m_rotations.size();

  // A lone keyframe has no segment to interpolate, so it is left to the blend branches below.
  if (first.tVal <= t && t <= last.tVal && m > 1) {
    for (size_t i = 0; i + 1 < m; ++i) {
      const TRRotation& a = m_rotations[i];
      const TRRotation& b = m_rotations[i + 1];
      if (a.tVal <= t && t <= b.tVal) {
        const float f = eng::clamp01(GlobalToLocalT(t, a.tVal, b.tVal));
        rot = eng::nlerp(a.Rotation, b.Rotation, f);
        return true;
      }
    }
    return false;
  }
  if (m_blendInT <= t && t <= first.tVal) {
    // Sampled at the fixed window edge, not at t, so the blend runs between two constant
    // rotations. With a window start of 0.2 and a first keyframe at 0.4, t = 0.3 gives f = 0.5.
    const eng::Quat from = SplineRotationAt(m_blendInT);
    const float f = first.tVal == m_blendInT ? 0.0f : (t - m_blendInT) / (first.tVal - m_blendInT);
    rot = eng::nlerp(from, first.Rotation, f);
    return true;
  }
  if (last.tVal <= t && t <= m_blendOutT) {
    const eng::Quat to = SplineRotationAt(m_blendOutT);
    // A zero-width window would divide by zero; f = 0 keeps the last keyframe's rotation.
    const float f = last.tVal == m_blendOutT ? 0.0f : (t - last.tVal) / (m_blendOutT - last.tVal);
    rot = eng::nlerp(last.Rotation, to, f);
    return true;
  }
  // Outside the window this still reports success, so callers cannot tell from the result whether
  // rot was written.
  return true;
}

}  // namespace TrelvoPro
