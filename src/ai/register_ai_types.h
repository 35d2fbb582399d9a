#pragma once
namespace eng {
class TypeRegistry;
}

// Every component type of the traffic and people: spline and waypoint traffic, pedestrians,
// civilians and gunmen, their health, and the population spawner.
void registerAiTypes(eng::TypeRegistry& r);
