#pragma once
namespace eng {
class TypeRegistry;
}

// Every component type of the levels folder: the parking mode's level manager, levels, parts and
// destination zone, and the older levels' holder, cutscene gate, missions, loader and clock.
void registerLevelsTypes(eng::TypeRegistry& r);
