/*
 * Adds the parking components to the type registry, each under the name given as a string, in one
 * pass guarded by a key.
 */
#include "parking/register_parking_types.h"

#include "parking/_parking_manager.h"
#include "parking/checkpoint.h"
#include "parking/checkpoint_manager.h"
#include "parking/collision_item.h"
#include "parking/collision_item_car.h"
#include "parking/level_select.h"
#include "parking/parking_level_button.h"
#include "parking/parking_level_controller.h"
#include "parking/parking_manager.h"
#include "parking/parking_mode_obstacles.h"
#include "parking/parking_trigger.h"
#include "parking/proximity_sensor.h"
#include "parking/time_down.h"
#include "parking/trigger_front_back.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

void registerParkingTypes(eng::TypeRegistry& r) {
  // The "parking" key guards the whole list, so a type added below shares that guard and needs
  // none of its own.
  if (!r.once("parking")) return;
  // The names are plain strings that the compiler does not check against the classes, so renaming
  // a class leaves its registered name as it was.
  r.add<ParkingLevelButton>("ParkingLevelButton");
  r.add<ParkingLevelController>("ParkingLevelController");
  r.add<LevelSelect>("LevelSelect");
  r.add<ParkingManager>("ParkingManager");
  r.add<TimeDown>("TimeDown");
  r.add<ParkingTrigger>("ParkingTrigger");
  r.add<TriggerFrontBack>("TriggerFrontBack");
  r.add<CollisionItem>("CollisionItem");
  r.add<CollisionItemCar>("CollisionItemCar");
  r.add<CheckpointManager>("CheckpointManager");
  r.add<Checkpoint>("Checkpoint");
  r.add<ParkingModeObstacles>("ParkingModeObstacles");
  // A different type from ParkingManager above: the two names differ by the underscore and the
  // capital.
  r.add<_parkingManager>("_parkingManager");
  r.add<ProximitySensor>("ProximitySensor");
}
