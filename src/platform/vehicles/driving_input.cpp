/*
 * Zeroes the shared controls without touching driving, and hands out the current manager.
 */
#include "platform/vehicles/driving_input.h"

#include "platform/vehicles/vehicle_manager.h"

namespace eng {

void DrivingInput::clearControls() {
  accelFwd = 0;
  accelBack = 0;
  steerAmount = 0;
  brake = false;
}

VehicleManager* DrivingInput::manager() const {
  return manager_.get();
}

}  // namespace eng
