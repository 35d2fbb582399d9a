#pragma once
// A motion curve for spline animators: travelled distance over time, optionally tied to an
// animation clip by name.
#include <string>

#include "platform/anim/animation_curve.h"
#include "platform/core/component.h"

namespace TrelvoPro {

class TRAnimationCurveContainer : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  const eng::AnimationCurve& AnimCurve() const { return m_animCurve; }
  // A curve with more than one key also sets Duration to its key time span.
  void SetAnimCurve(const eng::AnimationCurve& c);
  const std::string& ClipName() const { return m_clipName; }
  void SetClipName(std::string n) { m_clipName = std::move(n); }
  float Duration() const { return m_duration; }
  void SetDuration(float d) { m_duration = d; }
  float Speed() const { return m_speed; }
  void SetSpeed(float s) { m_speed = s; }

 private:
  eng::AnimationCurve m_animCurve;
  std::string m_clipName;
  float m_duration = 0;
  float m_speed = 1;
};

}  // namespace TrelvoPro
