/*
 * Supplies an animator's local scale from keyframes, with unit scale as the neutral value at both
 * ends of the blend window. EvaluateScale interpolates inside the keyframe span and otherwise
 * applies the blend-in and blend-out. The keyframes must be ordered by tVal, because the front and
 * back entries bound the span.
 */
#include "splines/tr_scale_node.h"

namespace TrelvoPro {

void TRScale::describe(eng::RecordBuilder<TRScale>& b) {
  b.field("tVal", &TRScale::tVal)
      .field("Distance", &TRScale::Distance)
      .field("LocalScale", &TRScale::LocalScale)
      .field("Position", &TRScale::Position);
}

void TRScaleNode::describe(eng::TypeBuilder& t) {
  TRBlendChainNode::describe(t);
  t.field("m_scales", &TRScaleNode::m_scales);
}

float TRScaleNode::tVal() {
  return m_scales.empty() ? -1.0f : m_scales.front().tVal;
}

void TRScaleNode::SettVal(float t) {
  // Moves the parameter only; the keyframe's Distance has to be set separately.
  if (!m_scales.empty()) m_scales.front().tVal = t;
}

float TRScaleNode::Distance() {
  return m_scales.empty() ? -1.0f : m_scales.front().Distance;
}

void TRScaleNode::SetDistance(float d) {
  if (!m_scales.empty()) m_scales.front().Distance = d;
}

float TRScaleNode::LastTVal() const {
  return m_scales.empty() ? -1.0f : m_scales.back().tVal;
}

bool TRScaleNode::EvaluateScale(float t, eng::Vec3& scale) {
  if (m_scales.empty()) return false;
  const TRScale& first = m_scales.front();
  const TRScale& last = m_scales.back();
  const size_t m = m_scales.size();
  const eng::Vec3 one(1);

  if (first.tVal <= t && t <= last.tVal && m > 1) {
    for (size_t i = 0; i + 1 < m; ++i) {
      const TRScale& a = m_scales[i];
      const TRScale& b = m_scales[i + 1];
      if (a.tVal <= t && t <= b.tVal) {
        // Keyframes of scale 1 and 3 with f = 0.25 give 1.5.
        const float f = eng::clamp01(GlobalToLocalT(t, a.tVal, b.tVal));
        scale = a.LocalScale + (b.LocalScale - a.LocalScale) * f;
        return true;
      }
    }
    return false;
  }
  if (t <= first.tVal && t >= m_blendInT) {
    // The check avoids dividing by zero when the window starts at the first keyframe; f = 0 then
    // yields unit scale.
    const float f = first.tVal == m_blendInT
                        ? 0.0f
                        : eng::clamp01((t - m_blendInT) / (first.tVal - m_blendInT));
    scale = one + (first.LocalScale - one) * f;
  }
  // Not exclusive of the blend-in case: with a single keyframe both windows meet at it.
  if (t >= last.tVal && t <= m_blendOutT) {
    const float f =
        last.tVal == m_blendOutT ? 0.0f : eng::clamp01((t - last.tVal) / (m_blendOutT - last.tVal));
    // Runs last and so decides the result at a lone keyframe: there f is 0 and the keyframe's full
    // scale is kept, even if the blend-in had no width.
    scale = last.LocalScale + (one - last.LocalScale) * f;
  }
  // Also reached outside the window, with scale as the caller passed it.
  return true;
}

}  // namespace TrelvoPro
