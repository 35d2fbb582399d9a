/*
 * Gives a vehicle's dashboard readings without keeping copies of them: each getter reaches the
 * VehicleController through controller() and returns its current value, or a resting default when
 * there is none. Only vehicleStatus is stored here, and VehicleController reads it in turn to
 * decide whose input counts.
 */
#include "platform/vehicles/vehicle_drive_status.h"

#include "platform/core/scene_object.h"
#include "platform/vehicles/vehicle_controller.h"

namespace eng {

void VehicleDriveStatus::describe(TypeBuilder& t) {
  t.field("vehicleStatus", &VehicleDriveStatus::vehicleStatus)
      .state("currentGear", &VehicleDriveStatus::currentGear)
      .state("automaticGear", &VehicleDriveStatus::automaticGear)
      .state("neutralGear", &VehicleDriveStatus::neutralGear)
      .state("speed", &VehicleDriveStatus::speed)
      .state("motorRPM", &VehicleDriveStatus::motorRPM)
      .state("powerShift", &VehicleDriveStatus::powerShift);
}

// A failed lookup is tried again on the next call, so the controller may be added after this
// component.
VehicleController* VehicleDriveStatus::controller() const {
  if (!controller_) controller_ = object().getComponent<VehicleController>();
  return controller_.get();
}

int VehicleDriveStatus::currentGear() const {
  const VehicleController* c = controller();
  // The fallback is 1 because 0 would read as reverse.
  return c ? c->currentGear : 1;
}

bool VehicleDriveStatus::automaticGear() const {
  const VehicleController* c = controller();
  return c ? c->automaticGear : true;
}

bool VehicleDriveStatus::neutralGear() const {
  const VehicleController* c = controller();
  return c ? c->neutralGear : true;
}

float VehicleDriveStatus::speed() const {
  const VehicleController* c = controller();
  return c ? c->speed : 0;
}

float VehicleDriveStatus::motorRPM() const {
  const VehicleController* c = controller();
  return c ? c->motorRPM : 0;
}

float VehicleDriveStatus::powerShift() const {
  const VehicleController* c = controller();
  return c ? c->powerShift : 0;
}

// Only EmptyOff is replaced, so a vehicle at AI or EmptyOn keeps its status.
void claimForPlayer(SceneObject& vehicle) {
  if (auto* st = vehicle.getComponent<VehicleDriveStatus>();
      st && st->vehicleStatus == VehicleStatus::EmptyOff)
    st->vehicleStatus = VehicleStatus::Player;
}

}  // namespace eng
