/*
 * Registers the platform's types, one subsystem after another, in the registry passed in or,
 * without one, in the global registry.
 */
#include "platform/platform_types.h"

#include "platform/core/type_registry.h"

namespace eng {

void registerPlatformTypes() {
  registerPlatformTypes(TypeRegistry::global());
}

void registerPlatformTypes(TypeRegistry& r) {
  registerPhysicsTypes(r);
  registerMediaTypes(r);
  registerUiTypes(r);
  registerNavTypes(r);
  registerVehicleTypes(r);
  registerTouchTypes(r);
  registerTweenTypes(r);
  registerDressingTypes(r);
}

}  // namespace eng
