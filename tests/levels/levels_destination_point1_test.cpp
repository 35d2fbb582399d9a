// LevelsDestinationPoint1: a vehicle held in the zone fills the bar in 2 s and completes the part;
// leaving early empties it; a vehicle of two colliders comes in and goes out once.
#include "levels/levels_destination_point1.h"

#include <gtest/gtest.h>

#include "levels_fixture.h"

namespace {

using eng::Vec3;
using levels_testing::LevelsTest;

class ZoneTest : public LevelsTest {
 protected:
  void SetUp() override {
    remoteLevelTime(60);
    makeGameManager();
    car = makeCar("Car");
    // A second collider, as the car templates have (a body and a cabin).
    auto* cabin = car->addComponent<eng::BoxCollider>();
    cabin->setSize(Vec3(1.6f, 0.6f, 2));
    cabin->setCenter(Vec3(0, 1.7f, 0));
    zone = makeZone(Vec3(0, 0, 30));
    makeLevel("Level 0", {[this](LevelPart& p) {
                            destination(0, Vec3(0, 0, 0))(p);
                            p.levelEnvironment = &zone->object();
                          },
                          destination()});
    makeLevelManager();
    frames(1);
    lm->ShowNewQuestButton();
    spawned = currentLevel()->partAt(0)->spawnedLevel.get();
    ASSERT_NE(spawned, nullptr);
    frames(2);
  }
  LevelsDestinationPoint1* spawnedZone() const {
    return spawned->getComponent<LevelsDestinationPoint1>();
  }
  // Where the car stands, by its place: the zone is 8 m long round z = 30.
  void carAt(float z) {
    car->transform().setPosition(Vec3(0, 0, z));
    frames(2);
  }

  eng::SceneObject* car = nullptr;
  LevelsDestinationPoint1* zone = nullptr;
  eng::SceneObject* spawned = nullptr;
};

TEST_F(ZoneTest, HeldInsideForTwoSecondsTheBarFillsAndThePartIsDone) {
  carAt(30);
  EXPECT_TRUE(spawnedZone()->inTrigger);
  EXPECT_TRUE(shown(lm->ParkingLevelFillBarPanel));
  seconds(1);
  EXPECT_NEAR(spawnedZone()->parkFillAmount, 0.54f, 0.03f);
  EXPECT_NEAR(lm->FillBar->fillAmount(), spawnedZone()->parkFillAmount, 1e-6f);
  EXPECT_EQ(currentLevel()->currentQuestPartIndex, 0);
  seconds(1.1);
  EXPECT_EQ(currentLevel()->currentQuestPartIndex, 1);
  EXPECT_FALSE(shown(spawned));
  EXPECT_FALSE(shown(lm->ParkingLevelFillBarPanel));
  EXPECT_FALSE(lm->countdownRunning());
  EXPECT_EQ(loggedTimes("M_PARK_L_1_P_0_C"), 1u);
}

TEST_F(ZoneTest, LeavingBeforeItIsFullEmptiesTheBar) {
  carAt(30);
  seconds(1);
  carAt(60);
  EXPECT_FALSE(spawnedZone()->inTrigger);
  EXPECT_EQ(spawnedZone()->parkFillAmount, 0);
  EXPECT_FALSE(shown(lm->ParkingLevelFillBarPanel));
  EXPECT_EQ(lm->FillBar->fillAmount(), 0);
  carAt(30);
  seconds(1.5);
  EXPECT_EQ(currentLevel()->currentQuestPartIndex, 0);  // from empty again
  seconds(0.6);
  EXPECT_EQ(currentLevel()->currentQuestPartIndex, 1);
}

TEST_F(ZoneTest, HalfTheCarOutIsStillInside) {
  // The body's box reaches the zone's far end, the cabin's does not: one collider out.
  carAt(30);
  seconds(0.5);
  carAt(35.5f);
  EXPECT_TRUE(spawnedZone()->inTrigger);
  EXPECT_GT(spawnedZone()->parkFillAmount, 0.2f);
}

TEST_F(ZoneTest, WhileThePlayIsFrozenTheBarHolds) {
  carAt(30);
  seconds(0.5);
  const float before = spawnedZone()->parkFillAmount;
  e.time().setTimeScale(0);
  seconds(3);
  EXPECT_EQ(spawnedZone()->parkFillAmount, before);
  EXPECT_EQ(currentLevel()->currentQuestPartIndex, 0);
}

}  // namespace
