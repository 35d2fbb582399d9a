// The on-foot character (the Player template): walks and runs with the input axes, cannot walk
// through a wall or a vehicle, climbs a ramp and a curb but not a ledge, falls and lands, walks
// itself to a point, and tells its animator how fast it goes.
#include <cmath>

#include "platform/input/input.h"
#include "platform/media/animator.h"
#include "platform/vehicles/third_person_controller.h"
#include "vehicle_fixture.h"

namespace vehicles_test {
namespace {

class CharacterTest : public VehicleTest {
 protected:
  eng::SceneObject* character(const Vec3& at = Vec3(0)) {
    eng::SceneObject* p = spawn("Player", at);
    step();
    return p;
  }
  eng::ThirdPersonController& walker(eng::SceneObject* p) {
    return *p->getComponent<eng::ThirdPersonController>();
  }
  void push(float h, float v) {
    e.system<eng::Input>().setAxis("Horizontal", h);
    e.system<eng::Input>().setAxis("Vertical", v);
  }
  // A ramp rising along +Z from the ground at z = from to `rise` at z = from + run, 4 m wide.
  void ramp(float from, float run, float rise) {
    const float slope = std::atan2(rise, run);
    const float thick = 0.4f;
    eng::SceneObject* r = e.createObject("Ramp");
    const Vec3 top(0, rise / 2, from + run / 2);
    const Vec3 normal(0, std::cos(slope), -std::sin(slope));
    r->transform().setPosition(top - normal * (thick / 2));
    r->transform().setEulerAngles(Vec3(-slope * eng::kRad2Deg, 0, 0));
    const float length = std::sqrt(run * run + rise * rise);
    r->addComponent<eng::BoxCollider>()->setSize(Vec3(4, thick, length + 0.2f));
  }
};

struct PaceCase {
  const char* name;
  float push;
  float speed;  // m/s
};

class Pace : public CharacterTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(Pace, HalfAPushWalksAndAFullOneRuns) {
  ground();
  eng::SceneObject* p = character();
  push(0, GetParam().push);
  seconds(2);
  EXPECT_NEAR(p->transform().position().z, 2 * GetParam().speed, 0.1f);
  EXPECT_NEAR(walker(p).groundSpeed(), GetParam().speed, 0.05f);
  EXPECT_TRUE(walker(p).grounded());
  EXPECT_NEAR(p->transform().position().y, 0, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Player, Pace,
                         ::testing::Values(PaceCase{"Walk", 0.5f, 1.6f},
                                           PaceCase{"Run", 1.0f, 5.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CharacterTest, TurnsToFaceTheWayItGoesAndMovesAlongTheViewCamerasHeading) {
  ground();
  eng::SceneObject* cam = e.createObject("Camera");
  cam->transform().setEulerAngles(Vec3(10, 90, 0));  // looking along +X
  eng::SceneObject* p = character();
  walker(p).viewCamera = cam;
  push(0, 1);
  seconds(1);
  EXPECT_NEAR(p->transform().position().x, 5, 0.2f);
  EXPECT_NEAR(p->transform().position().z, 0, 0.05f);
  EXPECT_GT(p->transform().forward().x, 0.99f);
  push(-1, 0);  // left of the camera's view: +Z
  seconds(1);
  EXPECT_GT(p->transform().position().z, 4);
  EXPECT_GT(p->transform().forward().z, 0.99f);
}

struct RunIntoWall {
  const char* name;
  float thickness;
  float push;
};

class Wall : public CharacterTest, public ::testing::WithParamInterface<RunIntoWall> {};

TEST_P(Wall, CannotBeWalkedThrough) {
  ground();
  const RunIntoWall& w = GetParam();
  wall(Vec3(0, 1.5f, 3 + w.thickness / 2), Vec3(40, 3, w.thickness));
  eng::SceneObject* p = character();
  push(0, w.push);
  seconds(4);
  EXPECT_LT(p->transform().position().z, 3 - 0.3f + 0.01f);  // the capsule's radius short of it
  EXPECT_GT(p->transform().position().z, 2.5f);
  // Pushing along it at an angle slides along the wall instead of stopping.
  push(1, w.push);
  seconds(1);
  EXPECT_GT(p->transform().position().x, 2);
  EXPECT_LT(p->transform().position().z, 3 - 0.3f + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Player, Wall,
                         ::testing::Values(RunIntoWall{"ThickRun", 1.0f, 1.0f},
                                           RunIntoWall{"ThinRun", 0.05f, 1.0f},
                                           RunIntoWall{"ThinWalk", 0.05f, 0.5f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CharacterTest, IsStoppedByAParkedVehicle) {
  ground();
  eng::SceneObject* van = spawn("CamperVan", Vec3(0, 0, 6));
  van->transform().setEulerAngles(Vec3(0, 90, 0));  // broadside on
  step(50);
  eng::SceneObject* p = character();
  push(0, 1);
  seconds(3);
  EXPECT_LT(p->transform().position().z, 6 - 1.0f);      // half the van's width, and a bit
  EXPECT_NEAR(van->transform().position().z, 6, 0.01f);  // and does not shove it
}

TEST_F(CharacterTest, ClimbsARampAndComesDownTheOtherSide) {
  ground();
  ramp(2, 10, 2);
  eng::SceneObject* p = character();
  push(0, 1);
  float highest = 0;
  for (int i = 0; i < 150; ++i) {
    step();
    highest = std::max(highest, p->transform().position().y);
  }
  EXPECT_GT(highest, 1.9f);  // up at the top
  EXPECT_GT(p->transform().position().z, 11);
  seconds(2);
  EXPECT_NEAR(p->transform().position().y, 0, 0.05f);  // off the top end and down again
  EXPECT_TRUE(walker(p).grounded());
}

TEST_F(CharacterTest, SlopeTooSteepIsAWall) {
  ground();
  ramp(2, 2, 4);  // over 60 degrees
  eng::SceneObject* p = character();
  push(0, 1);
  seconds(3);
  EXPECT_LT(p->transform().position().y, 0.35f);  // at most a step up its foot
  EXPECT_LT(p->transform().position().z, 2.6f);
}

struct StepCase {
  const char* name;
  float height;
  bool climbs;
};

class Step : public CharacterTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Step, StepsUpACurbButNotALedge) {
  ground();
  const float h = GetParam().height;
  wall(Vec3(0, h / 2, 13), Vec3(6, h, 20));
  eng::SceneObject* p = character();
  push(0, 1);
  seconds(2);
  if (GetParam().climbs) {
    EXPECT_NEAR(p->transform().position().y, h, 0.05f);
    EXPECT_GT(p->transform().position().z, 4);
  } else {
    EXPECT_LT(p->transform().position().y, 0.05f);
    EXPECT_LT(p->transform().position().z, 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Player, Step,
                         ::testing::Values(StepCase{"Curb", 0.2f, true},
                                           StepCase{"Ledge", 0.8f, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CharacterTest, FallsOffAnEdgeAndLands) {
  ground();
  wall(Vec3(0, 1, 0), Vec3(4, 2, 4));  // a block 2 m high
  eng::SceneObject* p = character(Vec3(0, 2.05f, 0));
  step(5);
  EXPECT_TRUE(walker(p).grounded());
  EXPECT_NEAR(p->transform().position().y, 2, 0.05f);
  push(0, 1);
  bool fell = false;
  for (int i = 0; i < 100; ++i) {
    step();
    fell = fell || !walker(p).grounded();
  }
  EXPECT_TRUE(fell);
  EXPECT_NEAR(p->transform().position().y, 0, 0.05f);
  EXPECT_TRUE(walker(p).grounded());
}

TEST_F(CharacterTest, WalksItselfToAPointIgnoringTheInputThenTakesItAgain) {
  ground();
  eng::SceneObject* p = character();
  push(1, 0);
  walker(p).walkTo(Vec3(-2, 0, 3));
  int steps = 0;
  while (!walker(p).arrived() && steps < 250) {
    step();
    ++steps;
  }
  EXPECT_TRUE(walker(p).arrived());
  EXPECT_FALSE(walker(p).walkingToPoint());
  EXPECT_NEAR(static_cast<float>(steps) * kStep, std::sqrt(13.0f) / 1.6f, 0.15f);  // at a walk
  EXPECT_NEAR(p->transform().position().x, -2, 0.2f);
  EXPECT_NEAR(p->transform().position().z, 3, 0.2f);
  seconds(1);
  EXPECT_GT(p->transform().position().x, 2);  // the input drives it again
}

TEST_F(CharacterTest, InputCanBeTakenAway) {
  ground();
  eng::SceneObject* p = character();
  walker(p).setInputEnabled(false);
  push(0, 1);
  seconds(1);
  EXPECT_NEAR(p->transform().position().z, 0, 0.01f);
}

TEST_F(CharacterTest, AnimatorHearsTheSpeedAndTheGround) {
  ground();
  eng::SceneObject* p = character();
  eng::Animator* a = p->getComponentInChildren<eng::Animator>();
  ASSERT_NE(a, nullptr);
  push(0, 1);
  seconds(0.5f);
  EXPECT_NEAR(a->getFloat("Speed"), 5, 0.05f);
  EXPECT_TRUE(a->getBool("Grounded"));
  push(0, 0);
  seconds(0.5f);
  EXPECT_EQ(a->getFloat("Speed"), 0);
}

}  // namespace
}  // namespace vehicles_test
