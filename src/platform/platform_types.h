#pragma once
// Registers every component type of the engine layer. Each list runs once per registry, so
// calling again does nothing.
namespace eng {
class TypeRegistry;
void registerPlatformTypes();
void registerPlatformTypes(TypeRegistry& r);

// One list per folder, each defined in that folder's register.cpp.
void registerPhysicsTypes(TypeRegistry& r);
void registerMediaTypes(TypeRegistry& r);
void registerUiTypes(TypeRegistry& r);
void registerNavTypes(TypeRegistry& r);
void registerVehicleTypes(TypeRegistry& r);
void registerTouchTypes(TypeRegistry& r);
void registerTweenTypes(TypeRegistry& r);
void registerDressingTypes(TypeRegistry& r);
}  // namespace eng
