#pragma once
// What the vehicle spawn point of a numbered level (the garage library's CarLoader) reads of the
// level loader it stands under (LevelLoader: its Cars and its vehicleType), and how it tells the
// loader which of them it has put in the level. The levels library's loader implements it;
// CarLoader finds it on its own object or a parent, as the pooled resets are found
// (pooled_reset.h). With none the spawn point places nothing.
#include <vector>

#include "base/vehicle_type.h"
#include "platform/core/handle.h"

namespace eng {
class SceneObject;
}

class LevelCars {
 public:
  virtual ~LevelCars() = default;
  // LevelLoader.Cars: the level's vehicles, by the index the vehicle select saves.
  virtual const std::vector<eng::ObjectRef>& levelCars() const = 0;
  // LevelLoader.vehicleType: the class of vehicle the level is played with.
  virtual VehicleType levelVehicleType() const = 0;
  // The spawn point has put `car` (one of levelCars()) in the level: from now on it is the
  // vehicle the level is played with, whatever the scene named before.
  virtual void levelCarPlaced(eng::SceneObject& car) = 0;
};
