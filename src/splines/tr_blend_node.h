#pragma once
// A single rotation and scale change between two parameters of a spline, with blend windows on
// either side. The spline's own evaluation does not consult these; they evaluate when called.
#include "platform/core/math.h"
#include "splines/tr_node.h"
#include "splines/tr_node_state.h"

namespace TrelvoPro {

class TRBlendNode : public TRNode {
 public:
  static void describe(eng::TypeBuilder& t);

  NodeDirection Direction() const { return m_direction; }
  void SetDirection(NodeDirection d) { m_direction = d; }
  float BlendInT() const { return m_blendInT; }
  void SetBlendInT(float t) { m_blendInT = t; }
  float tVal() override { return m_tVal; }
  void SettVal(float t) override { m_tVal = t; }
  float Distance() override { return m_distance; }
  void SetDistance(float d) override { m_distance = d; }
  float EndT() const { return m_endT; }
  void SetEndT(float t) { m_endT = t; }
  float BlendOutT() const { return m_blendOutT; }
  void SetBlendOutT(float t) { m_blendOutT = t; }
  const eng::Vec3& EndPosition() const { return m_endPosition; }
  void SetEndPosition(const eng::Vec3& p) { m_endPosition = p; }
  const eng::Quat& StartRotation() const { return m_startRotation; }
  void SetStartRotation(const eng::Quat& r) { m_startRotation = r; }
  const eng::Quat& EndRotation() const { return m_endRotation; }
  void SetEndRotation(const eng::Quat& r) { m_endRotation = r; }
  const eng::Vec3& StartScale() const { return m_startScale; }
  void SetStartScale(const eng::Vec3& s) { m_startScale = s; }
  const eng::Vec3& EndScale() const { return m_endScale; }
  void SetEndScale(const eng::Vec3& s) { m_endScale = s; }
  bool UsesRotation() const { return m_usesRotation; }
  void SetUsesRotation(bool b) { m_usesRotation = b; }
  bool UsesScale() const { return m_usesScale; }
  void SetUsesScale(bool b) { m_usesScale = b; }
  bool DisableBanking() const { return m_disableBanking; }
  void SetDisableBanking(bool b) { m_disableBanking = b; }

  // Fraction of t between tVal and EndT, -1 outside.
  float GlobalToLocalT(float t) const;
  // False only when t lies in [tVal, EndT] but cannot be placed there; values are left
  // unchanged outside every window.
  bool EvaluateRotation(float t, eng::Quat& rot);
  bool EvaluateScale(float t, eng::Vec3& scale);

 private:
  eng::Quat SplineRotationAt(float t);

  NodeDirection m_direction = NodeDirection::kBoth;
  float m_blendInT = 0;
  float m_tVal = 0;
  float m_distance = 0;
  float m_endT = 0;
  float m_blendOutT = 0;
  eng::Vec3 m_endPosition{0};
  eng::Quat m_startRotation{1, 0, 0, 0};
  eng::Quat m_endRotation{1, 0, 0, 0};
  eng::Vec3 m_startScale{1};
  eng::Vec3 m_endScale{1};
  bool m_usesRotation = false;
  bool m_usesScale = false;
  bool m_disableBanking = false;
};

}  // namespace TrelvoPro
