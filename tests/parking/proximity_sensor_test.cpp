// The proximity sensors: the front and rear bars and beeps from the three rays, only in the
// scene named "Day_Car", and hidden while switched off.
#include "parking/proximity_sensor.h"

#include <gtest/gtest.h>

#include "parking_fixture.h"
#include "platform/media/audio.h"
#include "platform/ui/image.h"

namespace {

using eng::Vec3;
using parking_testing::ParkingTest;

class Sensors : public ParkingTest {
 protected:
  void SetUp() override { e.activeScene().name = "Day_Car"; }
  // The bars and sounds found by their names, the car with its sensor and three ray origins
  // (front bumper, middle, rear bumper), and a wall `front` metres before the front origin and
  // one `back` metres behind the rear one (0: none).
  void make(float front, float back, float middleOnly = 0) {
    eng::AudioClips::add("Beep", 0.2f);
    for (const char* n : {"FrontProximityParent", "RearProximityParent"}) e.createObject(n);
    frontFill = e.createObject("FrontProximityFill")->addComponent<eng::Image>();
    backFill = e.createObject("RearProximityFill")->addComponent<eng::Image>();
    frontBeep = e.createObject("FrontSensorSound")->addComponent<eng::AudioSource>();
    backBeep = e.createObject("BackSensorSound")->addComponent<eng::AudioSource>();
    frontBeep->clip = backBeep->clip = eng::AudioClips::find("Beep");
    frontBeep->setLoop(true);
    backBeep->setLoop(true);
    car = makePlayerVehicle(Vec3(0, 0, 0));
    eng::SceneObject* o = inactive("Sensors", car);
    sensor = o->addComponent<ProximitySensor>();
    sensor->proximitySensor = true;
    // The front and rear origins at the bumpers, a metre to the left; the middle one centred.
    sensor->frontRaycastPos = e.createObject("FrontRay", car);
    sensor->frontRaycastPos->transform().setLocalPosition(Vec3(-0.8f, 0.5f, 2.1f));
    sensor->middleRaycastPos = e.createObject("MiddleRay", car);
    sensor->middleRaycastPos->transform().setLocalPosition(Vec3(0.6f, 0.5f, 0));
    sensor->backRaycastPos = e.createObject("BackRay", car);
    sensor->backRaycastPos->transform().setLocalPosition(Vec3(-0.8f, 0.5f, -2.1f));
    o->setActive(true);
    if (front > 0) wall(Vec3(0, 1, 2.1f + front + 0.25f), Vec3(6, 2, 0.5f));
    if (back > 0) wall(Vec3(0, 1, -2.1f - back - 0.25f), Vec3(6, 2, 0.5f));
    // Seen by the middle ray alone: a post on the right, ahead.
    if (middleOnly > 0) wall(Vec3(0.6f, 1, middleOnly), Vec3(0.4f, 2, 0.4f));
    frames(2);
  }
  void wall(const Vec3& at, const Vec3& size) { solidBox("Wall", at, size)->setActive(true); }

  eng::SceneObject* car = nullptr;
  ProximitySensor* sensor = nullptr;
  eng::Image *frontFill = nullptr, *backFill = nullptr;
  eng::AudioSource *frontBeep = nullptr, *backBeep = nullptr;
};

TEST_F(Sensors, AnObstacleTwoAndAHalfMetresAheadFillsThreeQuartersAndBeeps) {
  make(2.5f, 0);
  EXPECT_NEAR(sensor->frontFill, 0.75f, 1e-3f);
  EXPECT_NEAR(frontFill->fillAmount(), 0.75f, 1e-3f);
  EXPECT_TRUE(frontBeep->isPlaying());
  EXPECT_EQ(sensor->backFill, 0);
  EXPECT_FALSE(backBeep->isPlaying());
  EXPECT_TRUE(shown(sensor->frontProximityMeterParent));
}

TEST_F(Sensors, TheRearRaysLookBackward) {
  make(0, 4);
  EXPECT_NEAR(sensor->backFill, 0.6f, 1e-3f);
  EXPECT_TRUE(backBeep->isPlaying());
  EXPECT_FALSE(frontBeep->isPlaying());
}

TEST_F(Sensors, SeenOnlyByTheMiddleRayTheBarIsFull) {
  make(0, 0, 6);
  EXPECT_EQ(sensor->frontFill, 1);
  EXPECT_TRUE(frontBeep->isPlaying());
}

TEST_F(Sensors, ALongerRayReadsPastTenMetresAsBelowZeroHeldAtZeroByTheBar) {
  make(0, 0);
  sensor->proximitySesnorLength = 30;
  wall(Vec3(0, 1, 2.1f + 15 + 0.25f), Vec3(6, 2, 0.5f));
  frames(2);
  EXPECT_NEAR(sensor->frontFill, -0.5f, 1e-3f);
  EXPECT_EQ(frontFill->fillAmount(), 0);
  EXPECT_TRUE(frontBeep->isPlaying());
}

TEST_F(Sensors, NothingNearEmptiesTheBarsAndStopsTheBeeps) {
  make(2.5f, 0);
  ASSERT_TRUE(frontBeep->isPlaying());
  car->transform().setPosition(Vec3(0, 0, -40));
  frames(2);
  EXPECT_EQ(frontFill->fillAmount(), 0);
  EXPECT_FALSE(frontBeep->isPlaying());
}

TEST_F(Sensors, SwitchedOffTheBarsHide) {
  make(2.5f, 0);
  sensor->proximitySensor = false;
  frames(1);
  EXPECT_FALSE(shown(sensor->frontProximityMeterParent));
  EXPECT_FALSE(shown(sensor->backProximityMeterParent));
}

TEST_F(Sensors, InAnyOtherSceneTheyDoNothing) {
  e.activeScene().name = "MainLevel";
  make(2.5f, 0);
  EXPECT_EQ(sensor->frontProximityFillImage.get(), nullptr);
  EXPECT_EQ(sensor->frontFill, 0);
  EXPECT_FALSE(frontBeep->isPlaying());
}

}  // namespace
