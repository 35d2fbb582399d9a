#pragma once
namespace eng {
class TypeRegistry;
}

// Every component type of the parking folder: the level lists, the bay level's manager and
// countdown, the bay's triggers and collision items, the route checkpoints, the obstacle counter,
// the drop-off bay and the proximity sensors.
void registerParkingTypes(eng::TypeRegistry& r);
