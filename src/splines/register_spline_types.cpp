/*
 * Binds the spline component classes to the names they are looked up by, in the global registry or
 * in one the caller passes. Both entry points end in the same list, which then hands over to
 * registerSplineNodeTypes for the rest.
 */
#include "splines/register_spline_types.h"

#include "platform/core/type_registry.h"
#include "splines/register_spline_nodes.h"
#include "splines/tr_animation_curve_container.h"
#include "splines/tr_in_game_renderer.h"
#include "splines/tr_node.h"
#include "splines/tr_plane.h"
#include "splines/tr_point_node.h"
#include "splines/tr_signal_manager_calls.h"
#include "splines/tr_spline.h"
#include "splines/tr_spline_animator.h"

namespace TrelvoPro {

void registerSplineTypes() {
  registerSplineTypes(eng::TypeRegistry::global());
}

void registerSplineTypes(eng::TypeRegistry& r) {
  // The guard is asked of the registry passed in and covers everything below, so a repeated call
  // returns before it adds a name twice or reaches the node types.
  if (!r.once("splines")) return;
  r.add<TRSpline>("TRSpline");
  r.add<TRPointNode>("TRPointNode");
  r.add<TRPointNodeRoot>("TRPointNodeRoot");
  r.add<TRBranchNodeRoot>("TRBranchNodeRoot");
  r.add<TRTriggerNodeRoot>("TRTriggerNodeRoot");
  r.add<TRRotationNodeRoot>("TRRotationNodeRoot");
  r.add<TRScaleNodeRoot>("TRScaleNodeRoot");
  r.add<TRAnchorNodeRoot>("TRAnchorNodeRoot");
  r.add<TRColliderRoot>("TRColliderRoot");
  r.add<TRPlane>("TRPlane");
  r.add<TRSplineAnimator>("TRSplineAnimator");
  r.add<TRAnimationCurveContainer>("TRAnimationCurveContainer");
  r.add<TRInGameRenderer>("TRInGameRenderer");
  // The manager itself is a plain object; this is how scenes and scripts call it by name.
  r.add<TRSplineSignalManagerCalls>("TRSplineSignalManager");
  registerSplineNodeTypes(r);
}

}  // namespace TrelvoPro
