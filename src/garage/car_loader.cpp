/*
 * Places the saved choice of vehicle at this object's position as soon as it is created, then
 * hands it to the level.
 */
#include "garage/car_loader.h"

#include "base/level_cars.h"
#include "base/saved_keys.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

void CarLoader::describe(eng::TypeBuilder& t) {
  t.state("car", &CarLoader::car);
}

void CarLoader::onCreate() {
  LevelCars* level = object().getComponentInParent<LevelCars>();
  if (!level) return;
  const int index = SavedKeys::SelectedID(level->levelVehicleType()).get();
  const std::vector<eng::ObjectRef>& cars = level->levelCars();
  // The sign is checked before the cast, as a negative index would turn into a huge unsigned one.
  eng::SceneObject* chosen = index >= 0 && static_cast<size_t>(index) < cars.size()
                                 ? cars[static_cast<size_t>(index)].get()
                                 : nullptr;
  if (!chosen) {
    eng::Log::warning("CarLoader: the level has no vehicle " + std::to_string(index));
    return;
  }
  // Moved first and activated second, so the vehicle already stands at the spawn point when it
  // appears.
  chosen->transform().setPositionAndRotation(transform().position(), transform().rotation());
  chosen->setActive(true);
  car = chosen;
  level->levelCarPlaced(*chosen);
}
