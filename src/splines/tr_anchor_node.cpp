/*
 * Describes the anchor's stored position to the type system and offers placement as a named
 * operation. The placing itself is left to TRPlaceNodeAtT, which is given both stored values to
 * update.
 */
#include "splines/tr_anchor_node.h"

#include "splines/tr_node_state.h"

namespace TrelvoPro {

void TRAnchorNode::describe(eng::TypeBuilder& t) {
  TRNode::describe(t);
  t.field("m_tVal", &TRAnchorNode::m_tVal)
      .field("m_distance", &TRAnchorNode::m_distance)
      .op("SetNodeTValue", &TRAnchorNode::SetNodeTValue);
}

void TRAnchorNode::SetNodeTValue(float t) {
  TRPlaceNodeAtT(*this, t, m_tVal, m_distance);
}

}  // namespace TrelvoPro
