// The spawn point of a numbered level: the vehicle the select saved for the level's class is put
// there and shown, and the level loader is told it is the level's vehicle.
#include "garage/car_loader.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/level_cars.h"
#include "economy_fixture.h"

namespace {

using garage_testing::EconomyTest;

// The level loader as the spawn point sees it.
class FakeLevelLoader : public eng::Component, public LevelCars {
 public:
  std::vector<eng::ObjectRef> cars;
  VehicleType type = VehicleType::Car;
  const std::vector<eng::ObjectRef>& levelCars() const override { return cars; }
  VehicleType levelVehicleType() const override { return type; }
  void levelCarPlaced(eng::SceneObject& car) override { placed.push_back(&car); }
  std::vector<eng::SceneObject*> placed;
};

TEST_F(EconomyTest, TheSpawnPointBringsTheVehicleSelectedForTheLevelsClass) {
  const struct {
    VehicleType type;
    int carId, busId;
    int placed;  // -1: none
  } cases[] = {
      {VehicleType::Car, 2, 0, 2},
      {VehicleType::Bus, 2, 1, 1},
      {VehicleType::Car, 5, 0, -1},
  };
  for (const auto& c : cases) {
    store.setInt("CarID", c.carId);
    store.setInt("BusID", c.busId);
    eng::SceneObject* level = inactive("Level");
    auto* loader = level->addComponent<FakeLevelLoader>();
    loader->type = c.type;
    for (int i = 0; i < 3; ++i) {
      eng::SceneObject* v = e.createObject("Vehicle", level);
      v->setActive(false);
      loader->cars.push_back(v);
    }
    eng::SceneObject* spot = e.createObject("Spawn", level);
    spot->transform().setPosition({4, 0, 9});
    spot->transform().setEulerAngles({0, 90, 0});
    auto* spawn = spot->addComponent<CarLoader>();
    level->setActive(true);
    if (c.placed < 0) {
      EXPECT_EQ(spawn->car.get(), nullptr);
      EXPECT_TRUE(loader->placed.empty());
      EXPECT_TRUE(eng::Log::contains("the level has no vehicle 5"));
    } else {
      eng::SceneObject* v = loader->cars[static_cast<size_t>(c.placed)].get();
      EXPECT_EQ(spawn->car.get(), v);
      EXPECT_EQ(loader->placed, std::vector<eng::SceneObject*>{v});
      EXPECT_TRUE(v->activeSelf());
      EXPECT_NEAR(v->transform().position().z, 9, 1e-4);
      EXPECT_NEAR(v->transform().eulerAngles().y, 90, 1e-2);
    }
    e.destroyImmediate(level);
  }
  // Outside a level nothing is placed.
  EXPECT_EQ(e.createObject("Lone")->addComponent<CarLoader>()->car.get(), nullptr);
}

}  // namespace
