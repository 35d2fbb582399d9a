/*
 * Registers the component types of the vehicles directory, from cars and their controllers to
 * cameras and the on-foot character, each under a name equal to its class name.
 */
#include "platform/core/type_registry.h"
#include "platform/platform_types.h"
#include "platform/vehicles/camera_switch.h"
#include "platform/vehicles/car_components.h"
#include "platform/vehicles/engine_sound.h"
#include "platform/vehicles/follow_camera.h"
#include "platform/vehicles/mobile_car_controller.h"
#include "platform/vehicles/simple_car_controller.h"
#include "platform/vehicles/third_person_controller.h"
#include "platform/vehicles/vehicle_camera.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_drive_status.h"
#include "platform/vehicles/vehicle_enter_exit.h"
#include "platform/vehicles/vehicle_manager.h"

namespace eng {

void registerVehicleTypes(TypeRegistry& r) {
  // The key "vehicles" guards the whole list: when once() returns false nothing is added, so
  // several callers may ask for these types without registering them twice.
  if (!r.once("vehicles")) return;
  r.add<VehicleController>("VehicleController");
  r.add<VehicleDriveStatus>("VehicleDriveStatus");
  r.add<CarComponents>("CarComponents");
  r.add<VehicleManager>("VehicleManager");
  r.add<VehicleEnterExit>("VehicleEnterExit");
  r.add<ThirdPersonController>("ThirdPersonController");
  r.add<FollowCamera>("FollowCamera");
  r.add<VehicleCamera>("VehicleCamera");
  r.add<CameraSwitch>("CameraSwitch");
  r.add<MobileCarController>("MobileCarController");
  r.add<SimpleCarController>("SimpleCarController");
  r.add<EngineSound>("EngineSound");
}

}  // namespace eng
