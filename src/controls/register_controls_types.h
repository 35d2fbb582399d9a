/*
 * Declares the registration of the controls' component types, needing only TypeRegistry's name.
 */
#pragma once
namespace eng {
class TypeRegistry;
}

void registerControlsTypes(eng::TypeRegistry& r);
