#pragma once
// The spawn point of the player's vehicle in a numbered level: when created it takes the level
// loader it stands under (LevelCars, base/level_cars.h: on its own object or a parent), picks
// the loader's vehicle at the index the vehicle select saved for the level's class ("CarID",
// "BusID" or "TruckID"), puts it here (position and rotation), shows it and tells the loader it is
// the level's vehicle now (LevelCars::levelCarPlaced: the level holder, the missions and their
// camera follow it).
//
// The design read "CarID" whatever the level's class, so a bus level brought the bus at the
// selected car's index; the class's own selection is read instead (a car level reads "CarID" as
// before). With no loader, or no vehicle at that index, nothing is placed and a warning names
// the index.
//
// State: car (the vehicle placed, or none).
// Hooks: onCreate.
#include "platform/core/component.h"
#include "platform/core/handle.h"

class CarLoader : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::ObjectRef car;

 protected:
  void onCreate() override;
};
