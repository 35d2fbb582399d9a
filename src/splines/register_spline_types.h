#pragma once
// The one list of the spline toolkit's registered types. Safe to call more than once.
namespace eng {
class TypeRegistry;
}

namespace TrelvoPro {
void registerSplineTypes(eng::TypeRegistry& r);
// Into the global registry.
void registerSplineTypes();
}  // namespace TrelvoPro
