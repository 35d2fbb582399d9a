// The obstacle counter of the parking mode: hits of obstacles tagged "ParkingModeObstacles" light
// the stars and the third stops play; other hits do nothing; two shapes of the vehicle touching
// one obstacle are one hit.
#include "parking/parking_mode_obstacles.h"

#include <gtest/gtest.h>

#include "parking_fixture.h"

namespace {

using eng::Vec3;
using parking_testing::ParkingTest;

class Obstacles : public ParkingTest {
 protected:
  void SetUp() override {
    makeGameManager();
    car = makeCar("Car");
    counter = car->addComponent<ParkingModeObstacles>();
    makeLevel("Level 0", {destination()});
    makeLevelManager();
    frames(1);
    lm->ShowNewQuestButton();
    for (const eng::ObjectRef& star : lm->FillStars) star->setActive(true);  // stale
    frames(1);
  }
  // A cone tagged "ParkingModeObstacles" (or not) in the car's way, and a push into it.
  void hit(const std::string& tag = "ParkingModeObstacles", float height = 0.8f) {
    car->transform().setPosition(Vec3(0, 0, z_));
    eng::SceneObject* cone =
        solidBox("Cone", Vec3(0, height / 2, z_ + 3.5f), Vec3(0.6f, height, 0.6f));
    cone->setTag(tag);
    cone->setActive(true);
    car->getComponent<eng::Rigidbody>()->setVelocity(Vec3(0, 0, 6));
    seconds(0.6);
    e.destroy(cone);
    car->getComponent<eng::Rigidbody>()->setVelocity(Vec3(0));
    z_ += 20;
    frames(1);
  }
  bool lit(int i) const { return shown(lm->FillStars[i]); }

  eng::SceneObject* car = nullptr;
  ParkingModeObstacles* counter = nullptr;
  float z_ = 0;
};

TEST_F(Obstacles, TheStarsAreHiddenWhenTheCarStarts) {
  // The counter's first update came after the stars were lit by hand: they went out then.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(lit(i));
}

TEST_F(Obstacles, EachHitLightsAStarAndTheThirdStopsPlay) {
  hit();
  EXPECT_EQ(lm->ObstaclesCollisionCOunter, 1);
  EXPECT_TRUE(lit(0));
  EXPECT_FALSE(lit(1));
  hit();
  EXPECT_TRUE(lit(1));
  EXPECT_EQ(timeScale(), 1);
  hit();
  EXPECT_EQ(lm->ObstaclesCollisionCOunter, 3);
  EXPECT_TRUE(lit(2));
  EXPECT_EQ(timeScale(), 0);
  EXPECT_TRUE(shown(lm->ObstaclesCollisionPanel));
  // Continued without resetting the count: the next hit lights nothing and stops play again.
  lm->ObstaclesCollisionPanel->setActive(false);
  e.time().setTimeScale(1);
  for (const eng::ObjectRef& star : lm->FillStars) star->setActive(false);
  hit();
  EXPECT_EQ(lm->ObstaclesCollisionCOunter, 4);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(lit(i));
  EXPECT_EQ(timeScale(), 0);
  EXPECT_TRUE(shown(lm->ObstaclesCollisionPanel));
}

TEST_F(Obstacles, OtherThingsHitCountNothing) {
  hit("Untagged");
  EXPECT_EQ(lm->ObstaclesCollisionCOunter, 0);
  EXPECT_FALSE(lit(0));
}

TEST_F(Obstacles, ATallObstacleTouchedByTheBodyAndTheCabinIsOneHit) {
  auto* cabin = car->addComponent<eng::BoxCollider>();
  cabin->setSize(Vec3(1.6f, 0.6f, 2));
  cabin->setCenter(Vec3(0, 1.7f, 1));  // its front flush with the body's
  hit("ParkingModeObstacles", 3);
  EXPECT_EQ(lm->ObstaclesCollisionCOunter, 1);
}

}  // namespace
