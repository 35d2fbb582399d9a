#pragma once
namespace eng {
class TypeRegistry;
}

// The fuel folder's component types, once per registry.
void registerFuelTypes(eng::TypeRegistry& r);
