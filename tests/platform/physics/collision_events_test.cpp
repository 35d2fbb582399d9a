// Collision enter / stay / exit between a falling box and the ground, and what they carry.
#include "physics_fixture.h"

namespace physics_test {
namespace {

// A unit box dropped from rest at y = 3 onto ground whose top is y = 0. After step n its centre
// is at 3 - 0.001962 n (n + 1) (see the trigger test for the formula), so its bottom is
//   n = 35: 0.0279 above the ground, n = 36: 0.1134 below it.
// The contact is found at the start of the step from the pose the previous step left, so the
// pose after step 36 produces it in step 37. The speed it hits with is the speed before step 37:
// 9.81 * 0.02 * 36 = 7.0632.
constexpr int kImpactStep = 37;
constexpr float kImpactSpeed = 7.0632f;

struct GroundCase {
  const char* name;
  bool plane;
};

class GroundTest : public PhysicsTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundTest, FallingBoxHitsGroundRestsAndLeavesWhenLifted) {
  eng::SceneObject* ground;
  if (GetParam().plane) {
    ground = make("Ground", Vec3(0));
    ground->addComponent<eng::PlaneCollider>();
  } else {
    ground = make("Ground", Vec3(0, -0.5f, 0));
    box(ground, Vec3(20, 1, 20));
  }
  Recorder* groundLog = recorder(ground);
  eng::SceneObject* crate = make("Crate", Vec3(0, 3, 0));
  crate->setTag("Cargo");
  eng::Rigidbody* rb = body(crate);
  box(crate, Vec3(1));
  Recorder* crateLog = recorder(crate);

  step(kImpactStep - 1);
  EXPECT_EQ(crateLog->count("CollisionEnter"), 0);
  step();
  ASSERT_EQ(crateLog->count("CollisionEnter"), 1);
  ASSERT_EQ(groundLog->count("CollisionEnter"), 1);

  const eng::Collision& onCrate = crateLog->first("CollisionEnter")->collision;
  EXPECT_EQ(onCrate.object, ground);
  EXPECT_EQ(onCrate.rigidbody, nullptr);  // static ground
  EXPECT_NEAR(onCrate.relativeVelocity.y, kImpactSpeed, 1e-3);
  EXPECT_GT(onCrate.impulse.y, 0);  // pushed up
  ASSERT_GT(onCrate.contactCount, 0);
  for (const eng::ContactPoint& p : onCrate.contactPoints()) {
    EXPECT_NEAR(p.normal.y, 1, 1e-3);  // from the ground toward the crate
    EXPECT_NEAR(p.point.y, 0, 0.15);
  }
  const eng::Collision& onGround = groundLog->first("CollisionEnter")->collision;
  EXPECT_EQ(onGround.object, crate);
  EXPECT_EQ(onGround.object->tag(), "Cargo");
  EXPECT_EQ(onGround.rigidbody, rb);
  EXPECT_NEAR(onGround.relativeVelocity.y, -kImpactSpeed, 1e-3);
  EXPECT_LT(onGround.impulse.y, 0);
  for (const eng::ContactPoint& p : onGround.contactPoints()) EXPECT_NEAR(p.normal.y, -1, 1e-3);

  // Resting: a stay every step, the crate settled with its bottom on the ground.
  step(60);
  EXPECT_EQ(crateLog->count("CollisionStay"), 60);
  EXPECT_EQ(groundLog->count("CollisionStay"), 60);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
  EXPECT_EQ(crateLog->count("CollisionExit"), 0);

  // Lifted by game code: the next step ends the contact.
  crate->transform().setPosition(Vec3(0, 5, 0));
  step();
  EXPECT_EQ(crateLog->count("CollisionExit"), 1);
  EXPECT_EQ(groundLog->count("CollisionExit"), 1);
  EXPECT_EQ(crateLog->first("CollisionExit")->collision.contactCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Grounds, GroundTest,
                         ::testing::Values(GroundCase{"Plane", true}, GroundCase{"Box", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, KinematicBodiesDoNotCollideWithStaticCollidersOrEachOther) {
  eng::SceneObject* wall = make("Wall", Vec3(0));
  box(wall, Vec3(1, 4, 4));
  Recorder* wallLog = recorder(wall);
  eng::SceneObject* a = make("A", Vec3(0));
  body(a, true);
  box(a, Vec3(1));
  Recorder* aLog = recorder(a);
  eng::SceneObject* b = make("B", Vec3(0.5f, 0, 0));
  body(b, true);
  box(b, Vec3(1));
  step(5);
  EXPECT_TRUE(wallLog->events.empty());
  EXPECT_TRUE(aLog->events.empty());
  EXPECT_EQ(a->transform().position(), Vec3(0));  // kinematic: never pushed
}

TEST_F(PhysicsTest, DynamicBoxPushedByKinematicBodyReportsTheKinematicBody) {
  // A kinematic paddle sweeping along x into a dynamic box resting on a plane.
  eng::SceneObject* ground = make("Ground", Vec3(0));
  ground->addComponent<eng::PlaneCollider>();
  eng::SceneObject* crate = make("Crate", Vec3(0, 0.5f, 0));
  body(crate);
  box(crate, Vec3(1));
  Recorder* crateLog = recorder(crate);
  eng::SceneObject* paddle = make("Paddle", Vec3(-3, 0.5f, 0));
  eng::Rigidbody* paddleBody = body(paddle, true);
  box(paddle, Vec3(1));

  for (int k = 1; k <= 40; ++k) {
    paddle->transform().setPosition(Vec3(-3 + 0.1f * static_cast<float>(k), 0.5f, 0));
    step();
  }
  const Event* hit = nullptr;
  for (const Event& ev : crateLog->events)
    if (ev.kind == "CollisionEnter" && ev.other == "Paddle") hit = &ev;
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->collision.rigidbody, paddleBody);
  EXPECT_GT(crate->transform().position().x, 0.3f);  // pushed along
}

}  // namespace
}  // namespace physics_test
