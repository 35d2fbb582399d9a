#pragma once
// Base of rotation and scale nodes: a chain of keyframes on the spline with a blend window around
// it. The spline consults an entry only while BlendInT <= t <= BlendOutT.
#include "splines/tr_node.h"
#include "splines/tr_node_state.h"

namespace TrelvoPro {

class TRBlendChainNode : public TRNode {
 public:
  static void describe(eng::TypeBuilder& t);

  NodeDirection Direction() const { return m_direction; }
  void SetDirection(NodeDirection d) { m_direction = d; }
  float BlendInT() const { return m_blendInT; }
  void SetBlendInT(float t) { m_blendInT = t; }
  float BlendInD() const { return m_blendInD; }
  void SetBlendInD(float d) { m_blendInD = d; }
  float BlendOutT() const { return m_blendOutT; }
  void SetBlendOutT(float t) { m_blendOutT = t; }
  float BlendOutD() const { return m_blendOutD; }
  void SetBlendOutD(float d) { m_blendOutD = d; }

  // Parameter of the last keyframe (-1 when there is none) and the number of keyframes.
  virtual float LastTVal() const = 0;
  virtual int Count() const = 0;

  // Position of t between start and end as a fraction in [0, 1] (either order of the ends);
  // -1 when t lies outside them, 0 when they are equal.
  static float GlobalToLocalT(float t, float tValStart, float tValEnd);

 protected:
  NodeDirection m_direction = NodeDirection::kBoth;
  float m_blendInT = 0;
  float m_blendInD = 0;
  float m_blendOutT = 0;
  float m_blendOutD = 0;
};

}  // namespace TrelvoPro
