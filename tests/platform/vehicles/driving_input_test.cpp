// The kit's manager turns the player's controls into DrivingInput: the on-screen buttons'
// operations, the input model's axes and keys (written only when they change, so what the game
// sets stays), and the on-screen steering wheel. And the vehicle the player sits in follows it.
#include "platform/input/input.h"
#include "platform/media/audio.h"
#include "vehicle_fixture.h"

namespace vehicles_test {
namespace {

class DrivingInputTest : public KitTest {
 protected:
  eng::Input& in() { return e.system<eng::Input>(); }
  void frame() { step(); }
};

TEST_F(DrivingInputTest, PedalAndSteeringAxesAreWrittenWhenTheyChange) {
  in().setAxis("Vertical", 0.8f);
  in().setAxis("Horizontal", -0.5f);
  frame();
  EXPECT_FLOAT_EQ(driving().accelFwd, 0.8f);
  EXPECT_FLOAT_EQ(driving().accelBack, 0);
  EXPECT_FLOAT_EQ(driving().steerAmount, -0.5f);
  in().setAxis("Vertical", -1);
  frame();
  EXPECT_FLOAT_EQ(driving().accelFwd, 0);
  EXPECT_FLOAT_EQ(driving().accelBack, 1);
}

TEST_F(DrivingInputTest, WhatTheGameSetsStaysWhileTheHeldControlsDoNotChange) {
  in().setAxis("Vertical", 1);
  in().pressKey("Handbrake");
  frame();
  in().releaseKey("Handbrake");
  frame();
  ASSERT_FLOAT_EQ(driving().accelFwd, 1);
  // A stop-vehicle sequence: pedals to zero, handbrake on, while the player still holds the key.
  driving().clearControls();
  driving().brake = true;
  frame();
  frame();
  EXPECT_FLOAT_EQ(driving().accelFwd, 0);
  EXPECT_TRUE(driving().brake);
  // Letting go and pressing again is a change: it is written.
  in().setAxis("Vertical", 0);
  frame();
  in().setAxis("Vertical", 1);
  frame();
  EXPECT_FLOAT_EQ(driving().accelFwd, 1);
}

TEST_F(DrivingInputTest, HandbrakeKeySetsOnItsEdges) {
  in().pressKey("Handbrake");
  frame();
  EXPECT_TRUE(driving().brake);
  frame();
  EXPECT_TRUE(driving().brake);  // held
  in().releaseKey("Handbrake");
  frame();
  EXPECT_FALSE(driving().brake);
}

TEST_F(DrivingInputTest, ButtonOperationsPressAndRelease) {
  manager->Throttle(true);
  EXPECT_FLOAT_EQ(driving().accelFwd, 1);
  manager->Throttle(false);
  EXPECT_FLOAT_EQ(driving().accelFwd, 0);
  manager->Reverse(true);
  EXPECT_FLOAT_EQ(driving().accelBack, 1);
  manager->Reverse(false);
  manager->Handbrake(true);
  EXPECT_TRUE(driving().brake);
  manager->Handbrake(false);
  EXPECT_FALSE(driving().brake);
  // Two steering buttons held: the later wins; letting it go falls back to the other.
  manager->SteerLeft(true);
  EXPECT_FLOAT_EQ(driving().steerAmount, -1);
  manager->SteerRight(true);
  EXPECT_FLOAT_EQ(driving().steerAmount, 1);
  manager->SteerRight(false);
  EXPECT_FLOAT_EQ(driving().steerAmount, -1);
  manager->SteerLeft(false);
  EXPECT_FLOAT_EQ(driving().steerAmount, 0);
}

TEST_F(DrivingInputTest, SteeringWheelIsWrittenWhenItTurns) {
  manager->steeringWheel = screenWheel();
  frame();
  driving().steerAmount = 0.25f;  // a steering button, say: the still wheel leaves it
  frame();
  EXPECT_FLOAT_EQ(driving().steerAmount, 0.25f);
  // A quarter turn clockwise of a wheel that turns half a circle either way: half right.
  in().beginTouch(1, eng::Vec2(300, 450));
  frame();
  in().moveTouch(1, eng::Vec2(450, 300));
  frame();
  EXPECT_NEAR(driving().steerAmount, 0.5f, 1e-3f);
}

TEST_F(DrivingInputTest, GetInOutKeyTogglesAndTheHornAndLightKeysReachTheDrivenVehicle) {
  besideTheDoor();
  in().pressKey("GetInOut");
  frame();
  in().releaseKey("GetInOut");
  until(eng::VehicleEnterExit::Phase::Seated);
  eng::VehicleController& c = controllerOf(van);
  in().pressKey("Horn");
  frame();
  EXPECT_TRUE(c.horn->isPlaying());
  in().releaseKey("Horn");
  frame();
  EXPECT_FALSE(c.horn->isPlaying());
  in().pressKey("Headlights");
  frame();
  EXPECT_TRUE(c.headlightsOn());
  in().releaseKey("Headlights");
  in().pressKey("Camera");
  frame();
  EXPECT_EQ(vehicleCamera->getComponent<eng::VehicleCamera>()->cameraSwitch, 0);  // no views
  seconds(3);
  in().pressKey("GetInOut");
  frame();
  EXPECT_EQ(entry().phase(), eng::VehicleEnterExit::Phase::Exiting);
}

TEST_F(DrivingInputTest, SeatedPlayerDrivesTheVanThroughDrivingInput) {
  besideTheDoor();
  manager->GetInVehicle();
  until(eng::VehicleEnterExit::Phase::Seated);
  manager->Throttle(true);
  manager->SteerLeft(true);
  seconds(3);
  eng::VehicleController& c = controllerOf(van);
  EXPECT_GT(c.speed, 15);
  EXPECT_LT(van->transform().position().x, 2 - 0.5f);  // pulled off to the left
  // Clearing `driving` (the game does at a scene start) stops the van taking the pedals.
  driving().driving = false;
  seconds(3);
  EXPECT_LT(c.speed, 5);
}

}  // namespace
}  // namespace vehicles_test
