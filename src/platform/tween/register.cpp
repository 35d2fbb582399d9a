/*
 * Adds TweenAnimation to the registry by name, unless the "tween" guard returns false.
 */
#include "platform/core/type_registry.h"
#include "platform/platform_types.h"
#include "platform/tween/tween_animation.h"

namespace eng {

void registerTweenTypes(TypeRegistry& r) {
  if (!r.once("tween")) return;
  r.add<TweenAnimation>("TweenAnimation");
}

}  // namespace eng
