/*
 * Keeps the tank level, the controller's empty flag and the drive status in step. Burning ends
 * itself: the step that empties the tank also changes the status that let it run. Refuelling goes
 * through setFuelTank, which updates the controller's flag but leaves the status alone.
 */
#include "fuel/fuel_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

void FuelSystem::describe(eng::TypeBuilder& t) {
  t.field("fuelTankCapacity", &FuelSystem::fuelTankCapacity, &FuelSystem::setFuelTankCapacity)
      .above(0)
      .field("fuelTank", &FuelSystem::fuelTank, &FuelSystem::setFuelTank)
      .atLeast(0)
      .rule("fuelTank", &FuelSystem::tankFault)
      .field("fuelConsumptionRate", &FuelSystem::fuelConsumptionRate)
      .atLeast(0)
      .state("vehicleControl", &FuelSystem::vehicleControl)
      .state("aiVehicle", &FuelSystem::aiVehicle)
      .state("revolutionsDriven", &FuelSystem::revolutionsDriven)
      .op("Fuel", &FuelSystem::Fuel)
      .op("Refuel", &FuelSystem::Refuel);
}

std::string FuelSystem::tankFault() const {
  if (fuelTank <= fuelTankCapacity) return "";
  return "fuelTank " + std::to_string(fuelTank) + " is above fuelTankCapacity " +
         std::to_string(fuelTankCapacity);
}

void FuelSystem::setFuelTank(float v) {
  // Data that gives more than the tank holds is refused by the rule, not cut down quietly.
  if (std::isnan(v)) return;
  fuelTank = std::max(v, 0.0f);
  // Before the controller is found only the level changes; the flag is not passed on.
  if (eng::VehicleController* c = vehicleControl.get()) c->SetFuelEmpty(fuelTank <= 0);
}

void FuelSystem::setFuelTankCapacity(float v) {
  if (std::isnan(v) || v <= 0) return;
  fuelTankCapacity = v;
  // A smaller tank spills the excess, 62 units becoming 40 at capacity 40; a larger one gains no
  // fuel.
  fuelTank = std::min(fuelTank, fuelTankCapacity);
}

void FuelSystem::onStart() {
  findVehicle();
}

// Fills only empty references, so one that is already set is kept.
void FuelSystem::findVehicle() {
  if (!vehicleControl) vehicleControl = object().getComponent<eng::VehicleController>();
  if (!aiVehicle) aiVehicle = object().getComponent<eng::VehicleDriveStatus>();
}

void FuelSystem::Fuel() {
  consume();
}

void FuelSystem::burn(eng::VehicleDriveStatus& status) {
  eng::VehicleController* vehicle = vehicleControl.get();
  if (!vehicle) return;
  const float step = engine().time().fixedDelta();
  // Revolutions per minute over 60, times the step: 3000 rpm for 0.02 s adds 1.
  revolutions_ += static_cast<double>(vehicle->motorRPM) / 60.0 * step;
  fuelTank -= (vehicle->motorRPM / 10000.0f) * fuelConsumptionRate * step;
  fuelTank = std::clamp(fuelTank, 0.0f, fuelTankCapacity);
  vehicle->SetFuelEmpty(fuelTank <= 0);
  if (fuelTank <= 0) status.vehicleStatus = eng::VehicleStatus::EmptyOff;
}

void FuelSystem::addFuel(float units) {
  if (std::isnan(units)) return;
  // Clamped here because the setter has no upper limit: 60 plus 5 in a tank of 62 gives 62.
  setFuelTank(std::clamp(fuelTank + units, 0.0f, fuelTankCapacity));
}

void FuelSystem::Refuel() {
  setFuelTank(fuelTankCapacity);
}
