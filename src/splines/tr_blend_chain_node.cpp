/*
 * Describes the blend window shared by chain nodes and turns a spline parameter into a fraction of
 * a keyframe interval.
 */
#include "splines/tr_blend_chain_node.h"

namespace TrelvoPro {

void TRBlendChainNode::describe(eng::TypeBuilder& t) {
  TRNode::describe(t);
  t.field("m_direction", &TRBlendChainNode::m_direction)
      .field("m_blendInT", &TRBlendChainNode::m_blendInT)
      .field("m_blendInD", &TRBlendChainNode::m_blendInD)
      .field("m_blendOutT", &TRBlendChainNode::m_blendOutT)
      .field("m_blendOutD", &TRBlendChainNode::m_blendOutD);
}

float TRBlendChainNode::GlobalToLocalT(float t, float tValStart, float tValEnd) {
  if (tValStart < tValEnd) {
    // Real fractions lie in 0 to 1, so -1 cannot be mistaken for one.
    if (t < tValStart || t > tValEnd) return -1;
    return (t - tValStart) / (tValEnd - tValStart);
  }
  if (tValStart > tValEnd) {
    if (t < tValEnd || t > tValStart) return -1;
    // Descending ends still count from the start: from 0.8 to 0.2, a t of 0.6 gives 0.2 / 0.6,
    // about a third.
    return (tValStart - t) / (tValStart - tValEnd);
  }
  // Equal ends would divide by zero, so the start is reported whatever t is.
  return 0;
}

}  // namespace TrelvoPro
