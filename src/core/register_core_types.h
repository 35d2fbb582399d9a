#pragma once
namespace eng {
class TypeRegistry;
}

// The gameplay core's component types, once per registry.
void registerCoreTypes(eng::TypeRegistry& r);
