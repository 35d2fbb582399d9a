#pragma once
namespace eng {
class TypeRegistry;
}

// Every component type of the game's services: remote configuration, ads, rating.
void registerServicesTypes(eng::TypeRegistry& r);
