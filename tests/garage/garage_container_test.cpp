// A garage bay of the open world: the vehicle driven in is saved, and put back in the bay at the
// next scene start; leaving the bay keeps the saved vehicle.
#include "garage/garage_container.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/player_vehicles_controller.h"
#include "economy_fixture.h"
#include "platform/vehicles/car_components.h"

namespace {

using garage_testing::EconomyTest;

class BayTest : public EconomyTest {
 protected:
  // The fleet (a van and a car, their indices 0 and 1) and bay 4 at the origin.
  void scene() {
    eng::SceneObject* fleetObject = inactive("Fleet");
    fleet = fleetObject->addComponent<PlayerVehiclesController>();
    for (int i = 0; i < 2; ++i) {
      eng::SceneObject* v = body(i == 0 ? "Van" : "Car", "Vehicle");
      v->addComponent<eng::CarComponents>()->vehicleIndexInGame = i;
      fleet->playerVehicles.push_back(v);
    }
    fleetObject->setActive(true);
    eng::SceneObject* o = zone("Bay 4");
    bay = o->addComponent<GarageContainer>();
    bay->garageNumber = 4;
    eng::SceneObject* spot = e.createObject("Spot", o);
    spot->transform().setPosition({0, 0.5f, 1});
    spot->transform().setEulerAngles({0, 180, 0});
    bay->spawnPoint = spot;
    o->setActive(true);
    frames(1);
  }
  eng::SceneObject* vehicle(int i) { return fleet->playerVehicles[static_cast<size_t>(i)].get(); }
  // The next start of the scene: everything made again, the saved keys as they are.
  void restart() {
    std::vector<eng::SceneObject*> roots;
    for (eng::SceneObject* o : e.allObjects())
      if (!o->parent()) roots.push_back(o);
    for (eng::SceneObject* o : roots) e.destroyImmediate(o);
    scene();
  }

  PlayerVehiclesController* fleet = nullptr;
  GarageContainer* bay = nullptr;
};

TEST_F(BayTest, AVehicleParkedInTheBayIsThereAgainAfterARestart) {
  scene();
  EXPECT_EQ(bay->parkedVehilceIndex, -1);
  moveTo(vehicle(1), {0, 0, 0});
  EXPECT_EQ(bay->parkedVehilceIndex, 1);
  EXPECT_EQ(onDisk("G4", -7), 1);
  moveTo(vehicle(0), {0, 0, 0.5f});  // the bay is taken: the van does not replace the car
  EXPECT_EQ(onDisk("G4", -7), 1);

  restart();
  EXPECT_EQ(bay->parkedVehilceIndex, 1);
  const eng::Transform& t = vehicle(1)->transform();
  EXPECT_NEAR(t.position().z, 1, 1e-4);
  EXPECT_NEAR(t.position().y, 0.5, 1e-4);
  EXPECT_NEAR(t.eulerAngles().y, 180, 1e-2);
  EXPECT_EQ(vehicle(0)->transform().position().x, 50) << "the other stays where it stood";
}

TEST_F(BayTest, DrivingOutEmptiesTheBayForNowButTheSavedVehicleComesBack) {
  scene();
  moveTo(vehicle(0), {0, 0, 0});
  moveTo(vehicle(0), {30, 0, 30});
  EXPECT_EQ(bay->parkedVehilceIndex, -1);
  EXPECT_EQ(onDisk("G4", -7), 0) << "the saved key keeps the van";
  moveTo(vehicle(1), {0, 0, 0});
  EXPECT_EQ(onDisk("G4", -7), 1) << "the empty bay takes the next vehicle";
  moveTo(vehicle(1), {30, 0, 30});
  restart();
  EXPECT_EQ(bay->parkedVehilceIndex, 1);
  EXPECT_NEAR(vehicle(1)->transform().position().z, 1, 1e-4);
}

TEST_F(BayTest, OnlyTheFleetsVehiclesParkAndASavedIndexItDoesNotHaveLeavesTheBayEmpty) {
  scene();
  eng::SceneObject* stranger = body("Walker", "Player");
  moveTo(stranger, {0, 0, 0});
  EXPECT_EQ(bay->parkedVehilceIndex, -1);
  EXPECT_FALSE(store.hasKey("G4"));
  store.setInt("G4", 7);
  restart();
  EXPECT_EQ(bay->parkedVehilceIndex, -1);
  EXPECT_TRUE(eng::Log::contains("holds vehicle 7, which the fleet does not have"));
}

}  // namespace
