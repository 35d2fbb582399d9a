#pragma once
namespace eng {
class TypeRegistry;
}

// Every component type of the garage and economy code.
void registerGarageTypes(eng::TypeRegistry& r);
