#pragma once
// Keyframed local scales over a stretch of a spline, blending in from and back out to (1, 1, 1).
#include <vector>

#include "platform/core/math.h"
#include "platform/core/value_type.h"
#include "splines/tr_blend_chain_node.h"

namespace TrelvoPro {

struct TRScale {
  static void describe(eng::RecordBuilder<TRScale>& b);
  float tVal = 0;
  float Distance = 0;
  eng::Vec3 LocalScale{1};
  eng::Vec3 Position{0};
};

class TRScaleNode : public TRBlendChainNode {
 public:
  static void describe(eng::TypeBuilder& t);

  std::vector<TRScale>& Scales() { return m_scales; }
  const std::vector<TRScale>& Scales() const { return m_scales; }

  float tVal() override;
  void SettVal(float t) override;
  float Distance() override;
  void SetDistance(float d) override;
  float LastTVal() const override;
  int Count() const override { return static_cast<int>(m_scales.size()); }

  // Scale at t; scale is left unchanged outside the window. False without keyframes.
  bool EvaluateScale(float t, eng::Vec3& scale);

 private:
  std::vector<TRScale> m_scales;
};

}  // namespace TrelvoPro
