#pragma once
namespace eng {
class TypeRegistry;
}

// Every component type of the utilities.
void registerUtilTypes(eng::TypeRegistry& r);
