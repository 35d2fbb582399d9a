#pragma once
// Registers the node, command and lob types of the spline toolkit (called by
// registerSplineTypes). Safe to call more than once.
namespace eng {
class TypeRegistry;
}

namespace TrelvoPro {
void registerSplineNodeTypes(eng::TypeRegistry& r);
}  // namespace TrelvoPro
