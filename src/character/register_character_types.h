#pragma once
namespace eng {
class TypeRegistry;
}

// Every component type of the character code.
void registerCharacterTypes(eng::TypeRegistry& r);
