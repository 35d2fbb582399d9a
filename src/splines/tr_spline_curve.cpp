// Curve evaluation of TRSpline: segment lookup by length and each segment's cubic, both on the
// point cache (tr_spline_cache.h); the one-coordinate Barry-Goldman pyramid for Interpolate.
#include <cmath>

#include "splines/tr_spline.h"

namespace TrelvoPro {

TRSplineCache& TRSpline::Fresh() const {
  // The cache may be used only after this check: its lookups test nothing for staleness, and when
  // nothing has moved the call returns early.
  m_cache.refresh(m_ctrlPoints, m_parameterization, m_isLooped);
  return m_cache;
}

bool TRSpline::FindSegmentForT(float t, int& ptIdx, float& segmentT) const {
  // A segment's curve needs four control points.
  if (Count() < 4 || !std::isfinite(t)) return false;
  // With segment lengths 4 and 4 and m_length 8, t = 0.75 is distance 6: ptIdx 2, segmentT 0.5. A
  // negative t stays on segment 1 with a negative segmentT.
  return Fresh().findSegment(m_length, t, ptIdx, segmentT);
}

float TRSpline::Interpolate(float v0, float v1, float v2, float v3, const float time[4], float t) {
  // t is in the units of time, not 0 to 1: knots 0, 1, 2, 3 and values 0, 10, 20, 30 give 15 at t
  // = 1.5. Each value rides in lane 0.
  return TRPyramidKnots::From(time).Apply(t, TRFloat4{v0}, TRFloat4{v1}, TRFloat4{v2},
                                          TRFloat4{v3})[0];
}

bool TRSpline::EvaluateSegment(int ptIdx, float t, eng::Vec3& pos) const {
  if (ptIdx < 1 || Count() < 4) return false;
  return Fresh().evaluate(ptIdx, t, pos);
}

bool TRSpline::Evaluate(float t, eng::Vec3& pos) const {
  if (Count() < 4 || !std::isfinite(t)) return false;
  return Fresh().evaluateAt(m_length, t, pos);
}

bool TRSpline::Evaluate(float t, eng::Vec3& pos, eng::Quat& rot, eng::Vec3& scale,
                        float lookAheadDist, float bankLookAheadScalar, float bankAmplify,
                        float maxBank) {
  // On failure pos, rot and scale keep the caller's values.
  if (!Evaluate(t, pos)) return false;
  GetRotation(t, rot, nullptr, lookAheadDist, bankLookAheadScalar, bankAmplify, maxBank);
  GetScale(t, scale, nullptr);
  return true;
}

bool TRSpline::Evaluate(float t, eng::Vec3& pos, eng::Quat& rot, float lookAheadDist,
                        float bankLookAheadScalar) {
  // The scale is still computed, then dropped.
  eng::Vec3 scale(1);
  return Evaluate(t, pos, rot, scale, lookAheadDist, bankLookAheadScalar, 1.0f, -1.0f);
}

bool TRSpline::Evaluate(float t, eng::Vec3& pos, eng::Vec3& scale, float lookAheadDist,
                        float bankLookAheadScalar) {
  eng::Quat rot = eng::identityQuat();
  return Evaluate(t, pos, rot, scale, lookAheadDist, bankLookAheadScalar, 1.0f, -1.0f);
}

}  // namespace TrelvoPro
