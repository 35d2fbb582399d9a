/*
 * Registers a vehicle's fittings as scene fields and remembers the door's shut rotation.
 */
#include "platform/vehicles/car_components.h"

#include "platform/core/scene_object.h"

namespace eng {

void CarComponents::describe(TypeBuilder& t) {
  t.field("handleTrigger", &CarComponents::handleTrigger)
      .field("door", &CarComponents::door)
      .field("driverSeat", &CarComponents::driverSeat)
      .field("exitPoint", &CarComponents::exitPoint)
      .field("passengeEntryPoint", &CarComponents::passengeEntryPoint)
      .field("passengerSitPoint", &CarComponents::passengerSitPoint)
      .field("passenger", &CarComponents::passenger)
      .field("doorOpenAngle", &CarComponents::doorOpenAngle)
      .range(-180, 180)
      .field("vehicleIndexInGame", &CarComponents::vehicleIndexInGame);
}

Quat CarComponents::closedDoorRotation() {
  // The first call has to come before the door is turned, since the local rotation found then is
  // kept as the shut one. With no door set nothing is remembered, so a later call tries again.
  if (!closedKnown_) {
    if (SceneObject* d = door.get()) {
      closed_ = d->transform().localRotation();
      closedKnown_ = true;
    }
  }
  return closed_;
}

}  // namespace eng
