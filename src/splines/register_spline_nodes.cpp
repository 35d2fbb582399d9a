/*
 * Adds the node and lob types to the registry it is given, each under its class name. A named
 * guard in that registry turns repeat calls into no-ops.
 */
#include "splines/register_spline_nodes.h"

#include "platform/core/type_registry.h"
#include "splines/tr_anchor_node.h"
#include "splines/tr_blend_node.h"
#include "splines/tr_branch_node.h"
#include "splines/tr_lob_generator.h"
#include "splines/tr_rotation_node.h"
#include "splines/tr_scale_node.h"
#include "splines/tr_trigger_node.h"

namespace TrelvoPro {

void registerSplineNodeTypes(eng::TypeRegistry& r) {
  // The key differs from the one in registerSplineTypes, so each list is guarded on its own.
  if (!r.once("spline nodes")) return;
  r.add<TRAnchorNode>("TRAnchorNode");
  r.add<TRBlendNode>("TRBlendNode");
  // Abstract, since LastTVal and Count are pure virtual: objects can only be made of classes
  // derived from it.
  r.add<TRBlendChainNode>("TRBlendChainNode");
  r.add<TRRotationNode>("TRRotationNode");
  r.add<TRScaleNode>("TRScaleNode");
  r.add<TRBranchNode>("TRBranchNode");
  r.add<TRTriggerNode>("TRTriggerNode");
  r.add<TRLobGenerator>("TRLobGenerator");
}

}  // namespace TrelvoPro
