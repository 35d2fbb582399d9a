// The tutorial's vehicle stop: a part that stops the vehicle while an earlier part's stop still
// holds it starts no second stop, so the vehicle gets its own brake power and grip back, not the
// stop's; switched off mid-stop, the manager gives them back too.
#include "shell/tutorial_manager.h"

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/driving_input.h"
#include "platform/vehicles/vehicle_controller.h"
#include "shell_fixture.h"

namespace {

using shell_testing::ShellTest;

class StopTest : public ShellTest {
 protected:
  // A game manager following a vehicle moving at 40 km/h in the air, and a tutorial of three parts
  // of which the first two stop the vehicle; its offer taken.
  void start() {
    eng::SceneObject* v = inactive("Van");
    body = v->addComponent<eng::Rigidbody>();
    body->setUseGravity(false);
    v->addComponent<eng::BoxCollider>();
    van = v->addComponent<eng::VehicleController>();
    van->brakePower = 1500;
    van->stiffness = 28;
    v->setActive(true);
    eng::SceneObject* g = inactive("GameManager");
    gm = g->addComponent<GameManager>();
    g->setActive(true);
    gm->currentCarController = van;
    eng::SceneObject* t = inactive("Tutorial");
    tutorial = t->addComponent<TutorialManager>();
    for (int i = 0; i < 3; ++i) {
      Tutorial part;
      part.resetVehicleControls = i < 2;
      part.stepDelay = 0;
      tutorial->tutorials.push_back(part);
    }
    t->setActive(true);
    frames(1);
    body->setVelocity({0, 0, 11});  // about 40 km/h, in the air: the brakes cannot slow it
    tutorial->StartTutorial();
    frames(1);
  }
  void moving(float metresPerSecond) {
    body->setVelocity({0, 0, metresPerSecond});
    frames(5);
  }

  eng::Rigidbody* body = nullptr;
  eng::VehicleController* van = nullptr;
  GameManager* gm = nullptr;
  TutorialManager* tutorial = nullptr;
};

TEST_F(StopTest, ASecondStopWhileOneHoldsTheVehicleKeepsTheVehiclesOwnValues) {
  start();
  moving(11);
  ASSERT_TRUE(tutorial->vehicleStopRunning());
  EXPECT_EQ(van->brakePower, 99999);
  EXPECT_EQ(van->stiffness, 20);
  EXPECT_TRUE(e.system<eng::DrivingInput>().brake);
  tutorial->advanceTutorial();  // the next part, which stops the vehicle too
  moving(11);
  EXPECT_EQ(tutorial->currentTutorial, 1);
  EXPECT_TRUE(tutorial->vehicleStopRunning());
  moving(0.5f);
  EXPECT_FALSE(tutorial->vehicleStopRunning());
  EXPECT_EQ(van->brakePower, 1500);
  EXPECT_EQ(van->stiffness, 28);
  EXPECT_FALSE(e.system<eng::DrivingInput>().brake);
}

TEST_F(StopTest, SwitchedOffMidStopTheManagerGivesTheVehicleItsValuesBack) {
  start();
  moving(11);
  ASSERT_TRUE(tutorial->vehicleStopRunning());
  tutorial->object().setActive(false);
  EXPECT_EQ(van->brakePower, 1500);
  EXPECT_EQ(van->stiffness, 28);
  EXPECT_FALSE(e.system<eng::DrivingInput>().brake);
}

}  // namespace
