/*
 * Adds the dressing components to a type registry under their scene names.
 */
#include "platform/core/type_registry.h"
#include "platform/dressing/active_with.h"
#include "platform/dressing/bobber.h"
#include "platform/dressing/rotator.h"
#include "platform/dressing/self_removal.h"
#include "platform/dressing/time_of_day.h"
#include "platform/platform_types.h"

namespace eng {

void registerDressingTypes(TypeRegistry& r) {
  // When once() gives false nothing is added, so the group goes in together or not at all.
  if (!r.once("dressing")) return;
  r.add<Rotator>("Rotator");
  r.add<Bobber>("Bobber");
  r.add<SelfRemoval>("SelfRemoval");
  r.add<ActiveWith>("ActiveWith");
  r.add<TimeOfDay>("TimeOfDay");
}

}  // namespace eng
