#pragma once
// Keyframed rotations over a stretch of a spline. Inside the blend window the animator eases from
// the spline's own orientation into the keyframes and back out again.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/value_type.h"
#include "splines/tr_blend_chain_node.h"

namespace TrelvoPro {

// One keyframe: world rotation at a parameter (Position is authoring data).
struct TRRotation {
  static void describe(eng::RecordBuilder<TRRotation>& b);
  float tVal = 0;
  float Distance = 0;
  eng::Quat Rotation{1, 0, 0, 0};
  eng::Vec3 Position{0};
};

class TRRotationNode : public TRBlendChainNode {
 public:
  static void describe(eng::TypeBuilder& t);

  std::vector<TRRotation>& Rotations() { return m_rotations; }
  const std::vector<TRRotation>& Rotations() const { return m_rotations; }
  bool DisableBanking() const { return m_disableBanking; }
  void SetDisableBanking(bool b) { m_disableBanking = b; }

  // The first keyframe's values; -1 without keyframes (and then writing does nothing).
  float tVal() override;
  void SettVal(float t) override;
  float Distance() override;
  void SetDistance(float d) override;
  float LastTVal() const override;
  int Count() const override { return static_cast<int>(m_rotations.size()); }

  // Rotation at t: between keyframes, or blending in from / out to the spline's rotation at the
  // window's ends; rot is left unchanged outside. False without keyframes (invalid data).
  bool EvaluateRotation(float t, eng::Quat& rot);

 private:
  // The spline's own rotation at t (look-ahead 1), identity when it cannot be evaluated.
  eng::Quat SplineRotationAt(float t);

  std::vector<TRRotation> m_rotations;
  bool m_disableBanking = false;
};

}  // namespace TrelvoPro
