// A vehicle parked with nobody at the wheel goes to sleep once it stands still, so it costs the
// step nothing, and wakes as soon as anything could move it: a body or the character touching
// it, game code pushing it, a driver.
#include "platform/physics/sphere_collider.h"
#include "vehicle_fixture.h"

namespace vehicles_test {
namespace {

class ParkedVehicle : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    ground();
    van = spawn("CamperVan");  // the template's status: nobody drives it
    seconds(4);
  }
  eng::Rigidbody& body() { return bodyOf(van); }
  eng::VehicleDriveStatus& status() { return *van->getComponent<eng::VehicleDriveStatus>(); }

  eng::SceneObject* van = nullptr;
};

TEST_F(ParkedVehicle, FallsAsleepStandingOnItsWheelsAndStaysThere) {
  ASSERT_TRUE(body().isSleeping());
  EXPECT_EQ(controllerOf(van).wheelsOnGround(), 4);
  const Vec3 at = van->transform().position();
  const eng::Quat turned = van->transform().rotation();
  seconds(5);
  EXPECT_TRUE(body().isSleeping());
  EXPECT_EQ(van->transform().position(), at);
  EXPECT_EQ(van->transform().rotation(), turned);
  EXPECT_EQ(controllerOf(van).wheelsOnGround(), 4);
  EXPECT_EQ(controllerOf(van).speed, 0);
}

class WakesWhen;

struct WakeCase {
  const char* name;
  void (WakesWhen::*disturb)();
};

class WakesWhen : public ParkedVehicle, public ::testing::WithParamInterface<WakeCase> {
 public:
  // A heavy ball dropped onto the roof.
  void dropABall() {
    eng::SceneObject* ball = e.createObject("Ball");
    ball->transform().setPosition(van->transform().position() + Vec3(0, 4, 0));
    ball->addComponent<eng::Rigidbody>()->setMass(300);
    ball->addComponent<eng::SphereCollider>()->setRadius(0.3f);
  }
  // A kinematic body the size of the character walking into the van's side, moved as the
  // character is.
  void walkIntoIt() {
    eng::SceneObject* walker = e.createObject("Walker");
    walker->transform().setPosition(Vec3(-3, 1, 0));
    walker->addComponent<eng::Rigidbody>()->setIsKinematic(true);
    walker->addComponent<eng::BoxCollider>()->setSize(Vec3(0.5f, 1.8f, 0.5f));
    for (int i = 0; i < 60; ++i) {
      walker->transform().setPosition(walker->transform().position() + Vec3(0.04f, 0, 0));
      step();
    }
  }
  void pushIt() { body().addForce(Vec3(0, 0, 3000), eng::ForceMode::Impulse); }
  void driveIt() {
    status().vehicleStatus = eng::VehicleStatus::Player;
    controllerOf(van).setDriverInput(throttle());
  }
};

TEST_P(WakesWhen, AnythingCouldMoveIt) {
  ASSERT_TRUE(body().isSleeping());
  const Vec3 at = van->transform().position();
  (this->*GetParam().disturb)();
  seconds(1);
  EXPECT_FALSE(body().isSleeping());
  EXPECT_GT(glm::length(van->transform().position() - at), 0.002f) << "it was simulated";
}

INSTANTIATE_TEST_SUITE_P(CamperVan, WakesWhen,
                         ::testing::Values(WakeCase{"ABodyFallsOnIt", &WakesWhen::dropABall},
                                           WakeCase{"SomethingWalksIntoIt", &WakesWhen::walkIntoIt},
                                           WakeCase{"GameCodePushesIt", &WakesWhen::pushIt},
                                           WakeCase{"ItIsDriven", &WakesWhen::driveIt}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ParkedVehicle, WithSomeoneAtTheWheelItStaysAwakeAndGoesBackToSleepWhenLeft) {
  status().vehicleStatus = eng::VehicleStatus::Player;  // seated, nothing held
  seconds(5);
  EXPECT_FALSE(body().isSleeping());
  status().vehicleStatus = eng::VehicleStatus::EmptyOff;
  seconds(3);
  EXPECT_TRUE(body().isSleeping());
}

}  // namespace
}  // namespace vehicles_test
