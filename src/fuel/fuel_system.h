#pragma once
// A drivable vehicle's fuel tank: it empties with engine speed while the player drives the
// vehicle, and stops the engine when it runs dry.
//
// Each fixed step (Fuel), only while the vehicle's drive status is Player:
//   fuelTank -= motorRPM / 10000 * fuelConsumptionRate * fixed step length, kept in
//   [0, fuelTankCapacity]; at 0 the status becomes EmptyOff (the kit then takes no driver input,
//   so consumption stops too). With the defaults 1000 rpm burns 0.01 units a second.
// Any other status costs one test per step. The kit's pedals drive nothing while the tank is
// empty (VehicleController.fuelEmpty follows the tank whenever the player drives or it is
// refuelled here).
//
// The VehicleController and VehicleDriveStatus are those of the same object, taken when the
// tank is first updated; without them nothing burns.
//
// Scene fields: fuelTankCapacity (62, above 0), fuelTank (62, within 0..fuelTankCapacity),
// fuelConsumptionRate (0.1, at least 0).
// State: vehicleControl, aiVehicle, revolutionsDriven (engine revolutions counted while burning,
// so a run can check the burn against the engine speed).
// Operations: Fuel (one consumption step), Refuel (a full tank).
// Hooks: onStart, onFixedUpdate.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/ref_memo.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_drive_status.h"

class FuelSystem : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  float fuelTankCapacity = 62;
  float fuelTank = 62;
  float fuelConsumptionRate = 0.1f;
  eng::Ref<eng::VehicleController> vehicleControl;
  eng::Ref<eng::VehicleDriveStatus> aiVehicle;

  void Fuel();
  void Refuel();

  // What scene data and scripts write through. A tank above its capacity is refused by the
  // type's rule; a smaller capacity takes the tank down with it.
  void setFuelTank(float v);
  void setFuelTankCapacity(float v);
  // Adds fuel (or takes it, for a negative amount), kept within [0, fuelTankCapacity].
  void addFuel(float units);
  // The share of the tank that is full, 0..1 (what the fuel bars show).
  float fill() const { return fuelTankCapacity > 0 ? fuelTank / fuelTankCapacity : 0; }
  double revolutionsDriven() const { return revolutions_; }

 protected:
  void onStart() override;
  void onFixedUpdate() override { consume(); }

 private:
  // In the header, so the engine's loop over the tanks holds the whole step of a parked one.
  void consume() {
    eng::VehicleDriveStatus* status = status_.get(aiVehicle);
    if (status && status->vehicleStatus == eng::VehicleStatus::Player) burn(*status);
  }
  std::string tankFault() const;
  void findVehicle();
  void burn(eng::VehicleDriveStatus& status);

  double revolutions_ = 0;
  // aiVehicle as last resolved: a parked tank's whole step is this one read and a status test.
  eng::RefMemo<eng::VehicleDriveStatus> status_;
};
