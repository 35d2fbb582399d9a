#pragma once
// Shows the bay level the saved "LevelNum" names, among `Levels`, when the level scene starts,
// and keeps its number for the finish score (currentLevelNo, the index + 1).
//
// "LevelNum" can run past the scene's levels (a bay level's finish moves it on, and only the car
// success panel's Continue wraps it, at 20): the index is brought into the list first, by
// wrapping round it (a negative one is 0). The saved key itself is left as it is.
//
// It is the LevelCars (base/level_cars.h) of the spawn point under it (the garage's CarLoader):
// Cars by the index the vehicle select saves, vehicleType the class whose selection is read. The
// vehicle the spawn point places becomes the level's: the level holder's vehicle (LevelStuff, the
// one created last: what the game manager starts, resets and pays for) and the missions' driven
// vehicle with its camera (MissionManager::takeVehicle); its own trailer, a child tagged
// "Trailer", becomes the holder's trailer too.
//
// `instance` is the one created last.
//
// Hooks: onCreate, onStart (bottom banner, then the level).
// Scene fields: Levels, Cars, vehicleType, levelText, levelTesting (kept, not read).
// State: currentLevelNo.
#include <vector>

#include "base/level_cars.h"
#include "base/vehicle_type.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

class LevelLoader : public eng::Component, public LevelCars {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<LevelLoader> instance;

  std::vector<eng::ObjectRef> Levels;
  std::vector<eng::ObjectRef> Cars;
  VehicleType vehicleType = VehicleType::Car;
  eng::Ref<eng::Text> levelText;
  bool levelTesting = false;
  int currentLevelNo = 0;

  // The index of Levels that a saved level number stands for (0 with no levels).
  int levelIndexFor(int saved) const;

  const std::vector<eng::ObjectRef>& levelCars() const override { return Cars; }
  VehicleType levelVehicleType() const override { return vehicleType; }
  void levelCarPlaced(eng::SceneObject& car) override;

 protected:
  void onCreate() override;
  void onStart() override;
};
