// The mobile car-controller kit on the camper van: the controller type picks the steering
// (tilt, on-screen wheel, left and right buttons), the control-enable flag takes control away,
// and the ground check puts a capsized vehicle back on its wheels. And the simple car
// controller's one movement call.
#include <cmath>

#include "platform/input/input.h"
#include "platform/media/audio.h"
#include "platform/media/light.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/vehicles/mobile_car_controller.h"
#include "platform/vehicles/mobile_controls.h"
#include "platform/vehicles/simple_car_controller.h"
#include "vehicle_fixture.h"

namespace vehicles_test {
namespace {

class MobileKitTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    ground();
    van = spawn("CamperVan");
    mobile = van->addComponent<eng::MobileCarController>();
    step(50);
  }
  eng::SceneObject* van = nullptr;
  eng::MobileCarController* mobile = nullptr;
};

struct TypeCase {
  const char* name;
  eng::MobileControllerType type;
  float expected;
};

class ControllerType : public MobileKitTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(ControllerType, PicksWhereTheSteeringComesFrom) {
  // All three at once, each saying something else: a tilt of 0.2 g to the right, the on-screen
  // wheel turned an eighth of a circle anticlockwise (left), the right-hand button held.
  mobile->steeringWheel = screenWheel();
  eng::Input& in = e.system<eng::Input>();
  in.beginTouch(1, eng::Vec2(450, 300));
  step();
  in.moveTouch(1, eng::Vec2(300 + 150 * 0.70710678f, 300 + 150 * 0.70710678f));
  step();
  in.setAcceleration(Vec3(0.2f, 0, -1));
  mobile->SteerRight(true);
  e.system<eng::MobileControls>().controllerType = GetParam().type;
  EXPECT_NEAR(mobile->steering(), GetParam().expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Mobile, ControllerType,
    ::testing::Values(TypeCase{"Gyro", eng::MobileControllerType::Gyro, 0.5f},
                      TypeCase{"SteeringWheel", eng::MobileControllerType::SteeringWheel, -0.25f},
                      TypeCase{"TouchScreen", eng::MobileControllerType::TouchScreen, 1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MobileKitTest, DrivesTheVanFromItsButtonsAndTakesItsEmptyStatusForThePlayer) {
  EXPECT_EQ(van->getComponent<eng::VehicleDriveStatus>()->vehicleStatus,
            eng::VehicleStatus::Player);
  e.system<eng::MobileControls>().controllerType = eng::MobileControllerType::TouchScreen;
  mobile->Throttle(true);
  mobile->SteerLeft(true);
  seconds(3);
  eng::VehicleController& c = controllerOf(van);
  EXPECT_GT(c.speed, 15);
  EXPECT_LT(van->transform().position().x, -0.5f);
  mobile->Throttle(false);
  mobile->SteerLeft(false);
  // The brake pedal stops it, and held on at a standstill backs it up.
  mobile->Brake(true);
  int n = 0;
  while (c.forwardSpeed() >= 0.5f && n < 200) {
    step();
    ++n;
  }
  EXPECT_LT(static_cast<float>(n) * kStep, 2.5f);
  seconds(2);
  EXPECT_LT(c.forwardSpeed(), -2);
}

TEST_F(MobileKitTest, TheTiltSteersFromItsCalibratedLevelWithADeadZone) {
  struct Case {
    float zero, deadZone, tilt, steer;
  };
  const Case cases[] = {
      {0, 0, 0.2f, 0.5f},       // as always: 0.2 g at 2.5 a g
      {0.1f, 0, 0.2f, 0.25f},   // held level at 0.1 g
      {0, 0.2f, 0.2f, 0.375f},  // past the dead zone, the rest of the way is the whole range
      {0.15f, 0.2f, 0.2f, 0},   // within it, straight
      {0, 0.2f, -0.6f, -1},     // full lock stays full lock
      {0, 3, 0.2f, 0.0f},       // a dead zone is at most half the lock
  };
  eng::MobileControls& controls = e.system<eng::MobileControls>();
  controls.controllerType = eng::MobileControllerType::Gyro;
  for (const Case& c : cases) {
    controls.tiltZero = c.zero;
    controls.tiltDeadZone = c.deadZone;
    e.system<eng::Input>().setAcceleration(Vec3(c.tilt, 0, -1));
    EXPECT_NEAR(mobile->steering(), c.steer, 1e-4f) << c.zero << " " << c.deadZone;
  }
}

TEST_F(MobileKitTest, AutoAccelerateDrivesOnUntilTheBrakeOrTheHandbrake) {
  eng::MobileControls& controls = e.system<eng::MobileControls>();
  controls.controllerType = eng::MobileControllerType::TouchScreen;
  controls.autoAccelerate = true;
  seconds(2);
  eng::VehicleController& c = controllerOf(van);
  EXPECT_GT(c.forwardSpeed(), 5) << "no pedal pressed";
  mobile->Brake(true);
  step(2);  // what the drivetrain took lags its input a step
  EXPECT_FLOAT_EQ(c.appliedInput().throttle, 0);
  mobile->Brake(false);
  mobile->Handbrake(true);
  step(2);
  EXPECT_FLOAT_EQ(c.appliedInput().throttle, 0);
  mobile->Handbrake(false);
  step(2);
  EXPECT_FLOAT_EQ(c.appliedInput().throttle, 1);
  controls.autoAccelerate = false;
}

TEST_F(MobileKitTest, WithControlTakenAwayItHoldsTheVehicleAndIgnoresTheButtons) {
  mobile->SetControlEnabled(false);
  mobile->Throttle(true);
  seconds(2);
  EXPECT_LT(std::abs(van->transform().position().z), 0.02f);
  mobile->SetControlEnabled(true);
  seconds(2);
  EXPECT_GT(van->transform().position().z, 2);
}

TEST_F(MobileKitTest, GroundCheckPutsACapsizedVehicleBackOnItsWheels) {
  van->transform().setPositionAndRotation(Vec3(3, 1.5f, 4), eng::eulerToQuat(Vec3(0, 30, 170)));
  bodyOf(van).setVelocity(Vec3(2, 0, 0));
  step();
  mobile->GroundCheck();
  EXPECT_NEAR(van->transform().position().y, 0, 1e-3f);
  EXPECT_GT(van->transform().up().y, 0.999f);
  EXPECT_NEAR(van->transform().eulerAngles().y, 30, 0.5f);  // keeps its heading
  seconds(2);
  EXPECT_EQ(controllerOf(van).wheelsOnGround(), 4);
  EXPECT_LT(controllerOf(van).speed, 0.5f);
}

TEST_F(MobileKitTest, DisabledItHandsTheVanBack) {
  mobile->setEnabled(false);
  EXPECT_FALSE(controllerOf(van).hasExternalDriver());
}

class SimpleCarTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    ground();
    van = spawn("CamperVan");
    simple = van->addComponent<eng::SimpleCarController>();
    step(50);
  }
  // One movement call per frame, as the game's driving controls make it.
  void move(float seconds_, float steer, float throttle, float foot, float hand, bool reverse) {
    for (int i = 0; i < static_cast<int>(seconds_ / kStep); ++i) {
      simple->Move(steer, throttle, foot, hand, reverse);
      step();
    }
  }
  eng::SceneObject* van = nullptr;
  eng::SimpleCarController* simple = nullptr;
};

TEST_F(SimpleCarTest, MoveDrivesBrakesAndReverses) {
  eng::VehicleController& c = controllerOf(van);
  move(3, 0, 1, 0, 0, false);
  EXPECT_GT(c.speed, 15);
  move(3, 0, 0, 1, 0, false);  // the foot brake
  EXPECT_LT(c.speed, 1);
  const float z = van->transform().position().z;
  move(3, 0, 0, -1, 0, true);  // reverse: the brake input at -1 with the reverse flag
  EXPECT_LT(van->transform().position().z, z - 3);
  EXPECT_EQ(c.currentGear, 0);
  move(2, 0, 0, 0, 1, false);  // the handbrake
  EXPECT_LT(c.speed, 1);
  // A negative brake without the reverse flag drives nothing.
  move(2, 0, 0, -1, 0, false);
  EXPECT_LT(c.speed, 1);
}

TEST_F(SimpleCarTest, ExposesItsSoundsLightsAndBackLightMaterial) {
  EXPECT_EQ(simple->backLightMaterial(), nullptr);
  eng::SceneObject* lamp = van->findChild("BackLights/Lamp L");
  ASSERT_NE(lamp, nullptr);
  auto* r = lamp->getComponent<eng::MeshRenderer>();
  r->setMaterial(eng::Material::create("Standard"));
  simple->backLightRenderer = r;
  ASSERT_NE(simple->backLightMaterial(), nullptr);
  simple->backLightMaterial()->setFloat("_Intensity", 0.4343f);
  EXPECT_FLOAT_EQ(r->material()->getFloat("_Intensity"), 0.4343f);
}

}  // namespace
}  // namespace vehicles_test
