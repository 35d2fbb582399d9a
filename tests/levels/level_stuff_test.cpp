// LevelStuff through the game manager (the reward paid, the cutscene-started level's vehicle and
// goal, the vehicle reset), the cutscene gate, and the vehicle the level loader is told its spawn
// point placed.
#include "levels/level_stuff.h"

#include <gtest/gtest.h>

#include "base/level_setup.h"
#include "base/seam.h"
#include "levels/game_play_cut_scene.h"
#include "levels/level_loader.h"
#include "levels/mission_manager.h"
#include "levels_fixture.h"
#include "platform/vehicles/mobile_car_controller.h"
#include "platform/vehicles/vehicle_controller.h"

namespace {

using eng::Vec3;
using levels_testing::LevelsTest;

class LevelStuffTest : public LevelsTest {
 protected:
  // A level holder with its vehicle (a kit vehicle with the mobile controller), spawn point and
  // three way points, on an inactive level object that the game manager shows.
  void makeHolder(int reward) {
    levelObject = inactive("Level 1");
    vehicle = inactive("Truck");
    vehicle->addComponent<eng::Rigidbody>()->setUseGravity(false);
    vehicle->addComponent<eng::BoxCollider>();
    vehicle->addComponent<eng::VehicleController>();
    vehicle->addComponent<eng::MobileCarController>();
    holder = levelObject->addComponent<LevelStuff>();
    holder->levelReward = reward;
    holder->vehicle = vehicle;
    holder->spawnPoint = e.createObject("Spawn");
    holder->spawnPoint->transform().setPosition(Vec3(20, 0, 5));
    for (int i = 0; i < 3; ++i) holder->waypoints.push_back(e.createObject("Way"));
    levelObject->setActive(true);
    gm->currentLevel = levelObject;
  }

  eng::SceneObject* levelObject = nullptr;
  eng::SceneObject* vehicle = nullptr;
  LevelStuff* holder = nullptr;
};

TEST_F(LevelStuffTest, TheLatestHolderAnswersTheGameManagersQuestions) {
  makeGameManager();
  makeHolder(350);
  EXPECT_EQ(LevelStuff::instance.get(), holder);
  LevelSetup* seam = Seam<LevelSetup>::current();
  ASSERT_NE(seam, nullptr);
  EXPECT_EQ(seam->levelReward(), 350);
  EXPECT_EQ(seam->levelVehicle(), vehicle);
  EXPECT_EQ(seam->levelSpawnPoint(), holder->spawnPoint.get());
  EXPECT_EQ(seam->lastWaypoint(), holder->waypoints[2].get());
  EXPECT_EQ(holder->objectiveStatement, "This is level objective");
}

TEST_F(LevelStuffTest, TheLevelsRewardIsPaidWhenTheLevelCompletes) {
  SavedKeys::Coins.set(100);
  makeGameManager();
  makeHolder(350);
  gm->LevelComplete();
  frames(2);
  EXPECT_EQ(onDisk("Coins"), 450);
}

TEST_F(LevelStuffTest, BeforeTheOpeningVideoHasRunTheGateStartsTheLevelAtOnce) {
  makeGameManager();
  makeHolder(0);
  eng::SceneObject* gate = inactive("Gate");
  auto* cut = gate->addComponent<Game_play_cutScene>();
  gate->setActive(true);
  frames(1);
  EXPECT_EQ(cut->LevelInfo.get(), holder);
  EXPECT_TRUE(eng::Log::contains("skip"));
  EXPECT_TRUE(shown(vehicle));
  EXPECT_EQ(vehicle->transform().position(), Vec3(20, 0, 5));
  EXPECT_EQ(gm->currentCarController.get(), vehicle->getComponent<eng::VehicleController>());
  // The vehicle reset puts the level's vehicle back on its wheels.
  vehicle->transform().setEulerAngles(Vec3(0, 0, 170));
  gm->ResetVahicle();
  EXPECT_NEAR(vehicle->transform().up().y, 1, 1e-3f);
}

TEST_F(LevelStuffTest, OnceTheOpeningVideoHasRunTheCutscenePlaysFirst) {
  SavedKeys::cutscenplay.set(1);
  makeGameManager();
  makeHolder(0);
  eng::SceneObject* gate = inactive("Gate");
  auto* cut = gate->addComponent<Game_play_cutScene>();
  cut->skip_button = panel("Skip");
  gate->setActive(true);
  frames(1);
  EXPECT_FALSE(eng::Log::contains("skip"));
  EXPECT_FALSE(shown(vehicle));
  EXPECT_EQ(onDisk("cutscenplay"), 1);
  cut->Game_data_show();
  EXPECT_TRUE(shown(cut->skip_button));
}

TEST_F(LevelStuffTest, TheVehicleTheSpawnPointPlacedIsTheOneTheLevelIsPlayedWith) {
  makeGameManager();
  makeHolder(0);
  eng::SceneObject* missions = inactive("Missions");
  auto* manager = missions->addComponent<MissionManager>();
  manager->currentPlayer = vehicle;
  manager->currentTrailer = inactive("Trailer", vehicle);
  manager->currentTrailer->setTag("Trailer");
  manager->followCamera = e.createObject("Camera")->addComponent<eng::FollowCamera>();
  manager->followCamera->target = vehicle;
  missions->setActive(true);
  // The second truck of the level, with its own trailer, and a third with none.
  auto truck = [&](const char* name) {
    eng::SceneObject* t = inactive(name);
    t->addComponent<eng::Rigidbody>()->setUseGravity(false);
    t->addComponent<eng::BoxCollider>();
    t->addComponent<eng::VehicleController>();
    return t;
  };
  eng::SceneObject* blue = truck("Blue Truck");
  eng::SceneObject* blueTrailer = inactive("Trailer", blue);
  blueTrailer->setTag("Trailer");
  eng::SceneObject* plain = truck("Plain Truck");
  auto* loader = levelObject->addComponent<LevelLoader>();
  loader->Cars = {vehicle, blue, plain};
  loader->vehicleType = VehicleType::Truck;

  LevelCars& seam = *loader;
  EXPECT_EQ(seam.levelVehicleType(), VehicleType::Truck);
  ASSERT_EQ(seam.levelCars().size(), 3u);
  EXPECT_EQ(seam.levelCars()[1].get(), blue);
  blue->setActive(true);
  seam.levelCarPlaced(*blue);
  EXPECT_EQ(holder->vehicle.get(), blue);
  EXPECT_EQ(holder->trailer.get(), blueTrailer);
  EXPECT_EQ(manager->currentPlayer.get(), blue);
  EXPECT_EQ(manager->currentTrailer.get(), blueTrailer);
  EXPECT_EQ(manager->followCamera->target.get(), blue);

  // The level starts on it: put on the level's spawn point and driven.
  eng::SceneObject* gate = inactive("Gate");
  gate->addComponent<Game_play_cutScene>();
  gate->setActive(true);
  frames(1);
  EXPECT_EQ(gm->currentCarController.get(), blue->getComponent<eng::VehicleController>());
  EXPECT_EQ(blue->transform().position(), Vec3(20, 0, 5));

  // A vehicle without a trailer of its own keeps the one the missions hook.
  seam.levelCarPlaced(*plain);
  EXPECT_EQ(manager->currentPlayer.get(), plain);
  EXPECT_EQ(manager->currentTrailer.get(), blueTrailer);
}

}  // namespace
