/*
 * Describes the motion curve and its settings to the type system, and derives a duration when a
 * curve is assigned.
 */
#include "splines/tr_animation_curve_container.h"

namespace TrelvoPro {

void TRAnimationCurveContainer::describe(eng::TypeBuilder& t) {
  t.field("m_animCurve", &TRAnimationCurveContainer::m_animCurve)
      .field("m_clipName", &TRAnimationCurveContainer::m_clipName)
      .field("m_duration", &TRAnimationCurveContainer::m_duration)
      .field("m_speed", &TRAnimationCurveContainer::m_speed);
}

void TRAnimationCurveContainer::SetAnimCurve(const eng::AnimationCurve& c) {
  m_animCurve = c;
  // Keys from 0.5 to 2.5 give a duration of 2. An empty or single-key curve has no span, so the
  // earlier duration stays.
  if (c.length() > 1) m_duration = c.keys.back().time - c.keys.front().time;
}

}  // namespace TrelvoPro
