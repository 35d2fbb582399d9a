/*
 * Exposes the station list to scene data and finds the closest station in one pass over it.
 */
#include "fuel/fuel_stations.h"

#include "platform/core/scene_object.h"

void FuelStations::describe(eng::TypeBuilder& t) {
  t.field("kitFuelStations", &FuelStations::kitFuelStations);
}

eng::SceneObject* FuelStations::nearestTo(const eng::Vec3& from) const {
  eng::SceneObject* best = nullptr;
  // Has no meaning until best is set; the first station found is taken whatever its distance.
  float bestDistance = 0;
  for (const eng::ObjectRef& ref : kitFuelStations) {
    eng::SceneObject* station = ref.get();
    if (!station) continue;
    const float d = glm::distance(station->transform().position(), from);
    // Strictly nearer only, so the first of equally near stations stays.
    if (!best || d < bestDistance) {
      best = station;
      bestDistance = d;
    }
  }
  return best;
}
