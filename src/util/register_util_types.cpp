/*
 * Registers the event manager's component type, behind a "util" guard that prevents repeated
 * registration.
 */
#include "util/register_util_types.h"

#include "platform/core/type_registry.h"
#include "util/event_manager_singleton.h"

void registerUtilTypes(eng::TypeRegistry& r) {
  if (!r.once("util")) return;
  r.add<EventManagerSingleton>("EventManagerSingleton");
}
