#pragma once
// The scene's gas stations, for the game manager's fuel-station guidance: a component on the
// game manager's object listing one object per station (only their positions are used).
//
// Scene fields: kitFuelStations (objects; missing entries are passed over).
// No hooks, no operations.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

class FuelStations : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  std::vector<eng::ObjectRef> kitFuelStations;

  // The station with the least straight-line distance from `from` (the first of equally near
  // ones), or null when the list holds none.
  eng::SceneObject* nearestTo(const eng::Vec3& from) const;
};
