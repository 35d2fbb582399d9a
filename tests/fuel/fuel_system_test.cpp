// FuelSystem: consumption by engine speed while the player drives, the empty tank stopping the
// engine, parked vehicles keeping their fuel, and the tank's limits in scene data.
#include "fuel/fuel_system.h"

#include <gtest/gtest.h>

#include "fuel_fixture.h"

namespace {

using fuel_testing::FuelTest;
using Status = eng::VehicleStatus;

class FuelSystemTest : public FuelTest {
 protected:
  eng::SceneObject* drivenAt(float rpm, float tank = 62) {
    eng::SceneObject* v = vehicle(tank);
    v->getComponent<eng::VehicleDriveStatus>()->vehicleStatus = Status::Player;
    v->getComponent<eng::VehicleController>()->motorRPM = rpm;
    return v;
  }
};

TEST_F(FuelSystemTest, BurnsRpmOverTenThousandTimesTheRatePerSecondWhileThePlayerDrives) {
  struct Case {
    float rpm, rate, seconds, burned;
  };
  const Case cases[] = {
      {1000, 0.1f, 10, 0.1f},  // the defaults: 0.01 units a second at 1000 rpm
      {4000, 0.1f, 10, 0.4f},
      {850, 0.1f, 20, 0.17f},  // idling burns too: it is the engine, not the road speed
      {3000, 0.5f, 4, 0.6f},
      {0, 0.1f, 10, 0},
  };
  for (const Case& c : cases) {
    // A small tank, so the float steps' rounding stays far below what is measured.
    eng::SceneObject* v = drivenAt(c.rpm, 2);
    tankOf(v).fuelConsumptionRate = c.rate;
    seconds(c.seconds);
    EXPECT_NEAR(2 - tankOf(v).fuelTank, c.burned, 1e-4) << c.rpm << " rpm";
    EXPECT_NEAR(tankOf(v).revolutionsDriven(), c.rpm / 60 * c.seconds, 1e-2);
    e.destroy(v);
  }
}

TEST_F(FuelSystemTest, AVehicleThePlayerDoesNotDriveKeepsItsFuel) {
  for (Status s : {Status::EmptyOff, Status::EmptyOn, Status::AI}) {
    eng::SceneObject* v = drivenAt(3000);
    v->getComponent<eng::VehicleDriveStatus>()->vehicleStatus = s;
    seconds(30);
    EXPECT_FLOAT_EQ(tankOf(v).fuelTank, 62) << static_cast<int>(s);
    e.destroy(v);
  }
}

// The tank keeps the drive status it found between steps: it must still notice the status going
// away and another taking its place.
TEST_F(FuelSystemTest, FollowsItsDriveStatusWhenItIsRemovedOrReplaced) {
  eng::SceneObject* v = drivenAt(5000, 2);
  frames(50);
  EXPECT_LT(tankOf(v).fuelTank, 2);
  e.destroy(v->getComponent<eng::VehicleDriveStatus>());
  frames(1);  // a component destroyed between frames goes at the end of the next one
  const float afterDriving = tankOf(v).fuelTank;
  frames(50);
  EXPECT_EQ(tankOf(v).aiVehicle.get(), nullptr);
  EXPECT_FLOAT_EQ(tankOf(v).fuelTank, afterDriving) << "without a status nothing burns";

  // Another object's status given to the tank by code: its driver counts from the next step.
  eng::SceneObject* other = e.createObject("Trailer");
  auto* status = other->addComponent<eng::VehicleDriveStatus>();
  frames(1);
  tankOf(v).aiVehicle = status;
  frames(50);
  EXPECT_FLOAT_EQ(tankOf(v).fuelTank, afterDriving) << "nobody drives the other one";
  status->vehicleStatus = Status::Player;
  frames(50);
  EXPECT_LT(tankOf(v).fuelTank, afterDriving);
}

TEST_F(FuelSystemTest, AnEmptyTankStopsTheEngineAndConsumptionStops) {
  eng::SceneObject* v = drivenAt(6000, 0.01f);
  auto* controller = v->getComponent<eng::VehicleController>();
  seconds(1);
  EXPECT_EQ(tankOf(v).fuelTank, 0);
  EXPECT_EQ(v->getComponent<eng::VehicleDriveStatus>()->vehicleStatus, Status::EmptyOff);
  EXPECT_TRUE(controller->fuelEmpty) << "the pedals drive nothing on an empty tank";
  tankOf(v).Refuel();
  EXPECT_FLOAT_EQ(tankOf(v).fuelTank, 62);
  EXPECT_FALSE(controller->fuelEmpty);
  seconds(5);
  EXPECT_FLOAT_EQ(tankOf(v).fuelTank, 62) << "nobody drives it until the player gets in again";
}

TEST_F(FuelSystemTest, AddedFuelStaysWithinTheTank) {
  FuelSystem& tank = tankOf(vehicle(60));
  tank.addFuel(5);
  EXPECT_FLOAT_EQ(tank.fuelTank, 62);
  tank.addFuel(-100);
  EXPECT_FLOAT_EQ(tank.fuelTank, 0);
  EXPECT_FLOAT_EQ(tank.fill(), 0);
  tank.addFuel(31);
  EXPECT_FLOAT_EQ(tank.fill(), 0.5f);
}

TEST_F(FuelSystemTest, SceneDataMayNotFillATankAboveItsCapacity) {
  FuelSystem& tank = tankOf(vehicle(10, 40));
  tank.fuelTank = 50;
  std::string fault;
  EXPECT_NE(tank.type().brokenRule(tank, fault), nullptr);
  EXPECT_NE(fault.find("above fuelTankCapacity"), std::string::npos) << fault;
  tank.setFuelTankCapacity(30);
  EXPECT_FLOAT_EQ(tank.fuelTank, 30) << "a smaller tank takes the fuel down with it";
  EXPECT_EQ(tank.type().brokenRule(tank, fault), nullptr);
}

}  // namespace
