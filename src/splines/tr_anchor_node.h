#pragma once
// A marked position on a spline; serves as a junction target for welded control points.
#include "splines/tr_node.h"

namespace TrelvoPro {

class TRAnchorNode : public TRNode {
 public:
  static void describe(eng::TypeBuilder& t);

  float tVal() override { return m_tVal; }
  void SettVal(float t) override { m_tVal = t; }
  float Distance() override { return m_distance; }
  void SetDistance(float d) override { m_distance = d; }

  // Places the node at t when the spline can be evaluated there (parameter, distance and the
  // object's world position); otherwise nothing changes.
  void SetNodeTValue(float t);

 private:
  float m_tVal = 0;
  float m_distance = 0;
};

}  // namespace TrelvoPro
