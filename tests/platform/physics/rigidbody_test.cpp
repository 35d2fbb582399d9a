// Rigid body motion: free fall, kinematic switching, forces, explosions, drag, constraints, sleep.
#include "physics_fixture.h"

namespace physics_test {
namespace {

// Free fall from rest, semi-implicit with dt = 0.02, g = 9.81: after n steps the body has
// dropped 0.001962 n (n + 1) and moves at 0.1962 n.
double drop(int n) {
  return 0.001962 * n * (n + 1);
}

TEST_F(PhysicsTest, KinematicSwitchAtRunTimeStopsAndRestartsTheFall) {
  eng::SceneObject* crate = make("Crate", Vec3(0, 100, 0));
  eng::Rigidbody* rb = body(crate);
  box(crate, Vec3(1));

  step(10);
  EXPECT_NEAR(crate->transform().position().y, 100 - drop(10), 1e-3);
  EXPECT_NEAR(rb->velocity().y, -0.1962 * 10, 1e-4);

  rb->setIsKinematic(true);
  EXPECT_TRUE(rb->isKinematic());
  const float held = crate->transform().position().y;
  step(10);
  EXPECT_EQ(crate->transform().position().y, held);
  EXPECT_EQ(rb->velocity(), Vec3(0));

  // Moved while kinematic: it goes where it is put.
  crate->transform().setPosition(Vec3(0, 50, 0));
  step();
  EXPECT_EQ(crate->transform().position().y, 50);

  rb->setIsKinematic(false);
  step(10);  // falls again, from rest
  EXPECT_NEAR(crate->transform().position().y, 50 - drop(10), 1e-3);
}

TEST_F(PhysicsTest, DynamicBodyMovedByGameCodeIsTeleportedAndKeepsItsVelocity) {
  eng::SceneObject* crate = make("Crate", Vec3(0, 100, 0));
  eng::Rigidbody* rb = body(crate);
  box(crate, Vec3(1));
  step(5);
  crate->transform().setPosition(Vec3(7, 20, 0));
  step();
  // One more step of the fall from the new place: v6 = 0.1962 * 6, y = 20 - v6 * dt.
  EXPECT_NEAR(crate->transform().position().x, 7, 1e-5);
  EXPECT_NEAR(crate->transform().position().y, 20 - 0.1962 * 6 * 0.02, 1e-4);
  EXPECT_NEAR(rb->velocity().y, -0.1962 * 6, 1e-4);
}

// Mass 2, no gravity, one push of (4, 0, 0), then one step. Force and acceleration act over the
// step (dv = F / m * dt, a * dt); impulse and velocity change act at once (dv = J / m, dv).
struct ForceCase {
  const char* name;
  eng::ForceMode mode;
  float velocityBeforeStep;
  float velocityAfterStep;
};

class ForceTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, ModeScalesThePush) {
  const ForceCase& c = GetParam();
  eng::SceneObject* o = make("Puck", Vec3(0));
  eng::Rigidbody* rb = body(o);
  rb->setMass(2);
  rb->setUseGravity(false);
  box(o, Vec3(1));
  rb->addForce(Vec3(4, 0, 0), c.mode);
  EXPECT_NEAR(rb->velocity().x, c.velocityBeforeStep, 1e-5);
  step();
  EXPECT_NEAR(rb->velocity().x, c.velocityAfterStep, 1e-5);
  EXPECT_NEAR(o->transform().position().x, c.velocityAfterStep * 0.02f, 1e-5);
  step();  // forces last one step only
  EXPECT_NEAR(rb->velocity().x, c.velocityAfterStep, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceTest,
    ::testing::Values(ForceCase{"Force", eng::ForceMode::Force, 0, 0.04f},
                      ForceCase{"Acceleration", eng::ForceMode::Acceleration, 0, 0.08f},
                      ForceCase{"Impulse", eng::ForceMode::Impulse, 2, 2},
                      ForceCase{"VelocityChange", eng::ForceMode::VelocityChange, 4, 4}),
    [](const auto& p) { return std::string(p.param.name); });

// A unit-mass body at (3, 0, 0), explosion of strength 10 at the origin with radius 6, as an
// impulse: falloff 1 - 3 / 6 = 0.5, so |dv| = 5. With an upwards modifier of 3 the push comes
// from (0, -3, 0): direction (3, 3, 0) / |(3, 3, 0)| = (0.70711, 0.70711, 0).
struct ExplosionCase {
  const char* name;
  float radius, upwards;
  Vec3 expect;
};

class ExplosionTest : public PhysicsTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionTest, PushFallsOffWithDistance) {
  const ExplosionCase& c = GetParam();
  // "AtTheCentre" puts the body on the explosion: no falloff, no direction, so straight up.
  const bool atCentre = std::string(c.name) == "AtTheCentre";
  eng::SceneObject* o = make("Car", atCentre ? Vec3(0) : Vec3(3, 0, 0));
  eng::Rigidbody* rb = body(o);
  rb->setUseGravity(false);
  box(o, Vec3(1));
  rb->addExplosionForce(10, Vec3(0), c.radius, c.upwards, eng::ForceMode::Impulse);
  const Vec3 v = rb->velocity();
  EXPECT_NEAR(v.x, c.expect.x, 1e-4);
  EXPECT_NEAR(v.y, c.expect.y, 1e-4);
  EXPECT_NEAR(v.z, c.expect.z, 1e-4);
  EXPECT_NEAR(glm::length(rb->angularVelocity()), 0, 1e-6);  // pushed at the centre
}

INSTANTIATE_TEST_SUITE_P(Explosions, ExplosionTest,
                         ::testing::Values(ExplosionCase{"Sideways", 6, 0, Vec3(5, 0, 0)},
                                           ExplosionCase{"Lifting", 6, 3,
                                                         Vec3(3.53553f, 3.53553f, 0)},
                                           ExplosionCase{"OutOfRange", 2.5f, 0, Vec3(0)},
                                           ExplosionCase{"UnlimitedRadius", 0, 0, Vec3(10, 0, 0)},
                                           ExplosionCase{"AtTheCentre", 6, 0, Vec3(0, 10, 0)}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, ExplosionAsAForceActsOverOneStep) {
  eng::SceneObject* o = make("Car", Vec3(3, 0, 0));
  eng::Rigidbody* rb = body(o);
  rb->setMass(4);
  rb->setUseGravity(false);
  box(o, Vec3(1));
  rb->addExplosionForce(100, Vec3(0), 6);  // 50 N at the body for one step: dv = 50 / 4 * 0.02
  step();
  EXPECT_NEAR(rb->velocity().x, 0.25f, 1e-5);
}

TEST_F(PhysicsTest, TorqueModesAndFrozenRotation) {
  // A unit cube of mass 6 has inertia 6 / 12 * (1 + 1) = 1 about each axis.
  eng::SceneObject* o = make("Cube", Vec3(0));
  eng::Rigidbody* rb = body(o);
  rb->setMass(6);
  rb->setUseGravity(false);
  rb->setAngularDrag(0);
  box(o, Vec3(1));
  rb->addTorque(Vec3(0, 3, 0), eng::ForceMode::Impulse);
  EXPECT_NEAR(rb->angularVelocity().y, 3, 1e-3);
  rb->addTorque(Vec3(0, 2, 0), eng::ForceMode::VelocityChange);
  EXPECT_NEAR(rb->angularVelocity().y, 5, 1e-3);

  rb->setConstraints(eng::RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(rb->angularVelocity(), Vec3(0));
  rb->addTorque(Vec3(1, 1, 1), eng::ForceMode::Impulse);
  step(3);
  EXPECT_EQ(rb->angularVelocity(), Vec3(0));
}

TEST_F(PhysicsTest, PositionConstraintsHoldAxesInPlace) {
  eng::SceneObject* o = make("Slider", Vec3(0, 10, 0));
  eng::Rigidbody* rb = body(o);
  box(o, Vec3(1));
  rb->setConstraints(eng::RigidbodyConstraints::FreezePositionY |
                     eng::RigidbodyConstraints::FreezePositionZ);
  rb->addForce(Vec3(1, 1, 1), eng::ForceMode::VelocityChange);
  step(10);
  const Vec3 p = o->transform().position();
  EXPECT_NEAR(p.x, 0.2f, 1e-5);  // 1 m/s for 0.2 s
  EXPECT_EQ(p.y, 10);            // no fall either
  EXPECT_EQ(p.z, 0);
}

TEST_F(PhysicsTest, DragGravityAndWorldGravity) {
  eng::SceneObject* o = make("Puck", Vec3(0));
  eng::Rigidbody* rb = body(o);
  rb->setUseGravity(false);
  rb->setDrag(1);
  box(o, Vec3(1));
  rb->setVelocity(Vec3(10, 0, 0));
  step(10);
  // Each step scales the velocity by 1 - 1 * 0.02: 10 * 0.98^10 = 8.170728.
  EXPECT_NEAR(rb->velocity().x, 8.170728f, 1e-4);
  EXPECT_EQ(o->transform().position().y, 0);

  rb->setDrag(-1);  // refused
  EXPECT_EQ(rb->drag(), 1);
  EXPECT_TRUE(eng::Log::contains("drag", eng::LogLevel::Error));

  rb->setDrag(0);
  rb->setVelocity(Vec3(0));
  rb->setUseGravity(true);
  world().setGravity(Vec3(0, -2, 0));
  EXPECT_EQ(world().gravity(), Vec3(0, -2, 0));
  step();
  EXPECT_NEAR(rb->velocity().y, -0.04f, 1e-6);
}

TEST_F(PhysicsTest, BadMassIsRefusedAndReported) {
  eng::SceneObject* o = make("Crate", Vec3(0));
  eng::Rigidbody* rb = body(o);
  for (float m : {0.0f, -3.0f, std::nanf(""), INFINITY}) {
    eng::Log::clear();
    rb->setMass(m);
    EXPECT_EQ(rb->mass(), 1);
    EXPECT_TRUE(eng::Log::contains("mass", eng::LogLevel::Error));
  }
}

TEST_F(PhysicsTest, SleepingBodyStaysUntilWokenOrTouched) {
  eng::SceneObject* o = make("Tree", Vec3(0, 5, 0));
  eng::Rigidbody* rb = body(o);
  box(o, Vec3(1));
  rb->sleep();
  EXPECT_TRUE(rb->isSleeping());
  step(10);
  EXPECT_EQ(o->transform().position().y, 5);
  rb->wakeUp();
  EXPECT_FALSE(rb->isSleeping());
  step(10);
  EXPECT_NEAR(o->transform().position().y, 5 - drop(10), 1e-3);

  // Asleep again; a dynamic body falling onto it wakes it.
  rb->setUseGravity(false);
  rb->setVelocity(Vec3(0));
  rb->sleep();
  const float y = o->transform().position().y;
  eng::SceneObject* ball = make("Ball", Vec3(0, y + 1.5f, 0));
  body(ball);
  sphere(ball, 0.5f);
  step(30);
  EXPECT_FALSE(rb->isSleeping());
  EXPECT_LT(o->transform().position().y, y - 0.01f);  // knocked down
}

TEST_F(PhysicsTest, BodyCreatedAsleepBeforeItsColliderStillSleeps) {
  // A game component may put the body to sleep before the body is in the world.
  eng::SceneObject* o = make("Tree", Vec3(0, 5, 0));
  o->setActive(false);
  eng::Rigidbody* rb = body(o);
  box(o, Vec3(1));
  rb->sleep();
  EXPECT_TRUE(rb->isSleeping());
  o->setActive(true);
  step(5);
  EXPECT_TRUE(rb->isSleeping());
  EXPECT_EQ(o->transform().position().y, 5);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// A unit cube of mass 6 floating free: inertia 1 about each axis through its centre.
class FreeCube : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    cube = make("Cube", Vec3(0, 10, 0));
    rb = body(cube);
    rb->setMass(6);
    rb->setUseGravity(false);
    rb->setAngularDrag(0);
    box(cube, Vec3(1));
  }
  eng::SceneObject* cube;
  eng::Rigidbody* rb;
};

TEST_F(FreeCube, VelocitiesReadBackAsSetAndMoveTheBody) {
  rb->setVelocity(Vec3(1, 2, -3));
  rb->setAngularVelocity(Vec3(0, 0.5f, 0));
  EXPECT_EQ(rb->velocity(), Vec3(1, 2, -3));
  EXPECT_EQ(rb->angularVelocity(), Vec3(0, 0.5f, 0));
  step(10);  // 0.2 s
  const Vec3 p = cube->transform().position();
  EXPECT_NEAR(p.x, 0.2f, 1e-4);
  EXPECT_NEAR(p.y, 10.4f, 1e-4);
  EXPECT_NEAR(p.z, -0.6f, 1e-4);
  EXPECT_NEAR(cube->transform().eulerAngles().y, glm::degrees(0.1f), 0.05f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-4);
}

TEST_F(FreeCube, ImpulseAtAPointPushesAndTurns) {
  // 6 N s along +z at the +x face: dv = 1 m/s along z; dw = r x J / I = (0.5, 0, 0) x (0, 0, 6)
  // = (0, -3, 0).
  rb->addForceAtPosition(Vec3(0, 0, 6), Vec3(0.5f, 10, 0), eng::ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().z, 1, 1e-4);
  EXPECT_NEAR(rb->angularVelocity().y, -3, 1e-3);
  EXPECT_NEAR(glm::length(rb->angularVelocity()), 3, 1e-3);
  // The +x face now moves at v + w x r = (0, 0, 1) + (0, -3, 0) x (0.5, 0, 0) = (0, 0, 2.5).
  const Vec3 face = rb->pointVelocity(Vec3(0.5f, 10, 0));
  EXPECT_NEAR(face.z, 2.5f, 1e-3);
  EXPECT_NEAR(rb->pointVelocity(Vec3(-0.5f, 10, 0)).z, -0.5f, 1e-3);
  step();
  EXPECT_NEAR(cube->transform().position().z, 0.02f, 1e-4);
}

TEST_F(FreeCube, CentreOfMassSetLowKeepsTheFrameAndTurnsAboutIt) {
  EXPECT_EQ(rb->centerOfMass(), Vec3(0));
  rb->setCenterOfMass(Vec3(0, -0.4f, 0));
  EXPECT_NEAR(rb->centerOfMass().y, -0.4f, 1e-6);
  EXPECT_NEAR(rb->worldCenterOfMass().y, 9.6f, 1e-5);
  EXPECT_NEAR(cube->transform().position().y, 10, 1e-6);  // the object stays where it was
  // Spinning about the new centre swings the object's origin round it.
  rb->setAngularVelocity(Vec3(0, 0, 3.14159265f));  // half a turn per second
  step(50);
  EXPECT_NEAR(rb->worldCenterOfMass().y, 9.6f, 1e-3);
  EXPECT_NEAR(cube->transform().position().y, 9.2f, 1e-2);  // 0.4 below the centre now
  rb->setCenterOfMass(Vec3(std::nanf(""), 0, 0));
  EXPECT_TRUE(eng::Log::contains("centre of mass", eng::LogLevel::Error));
  EXPECT_NEAR(rb->centerOfMass().y, -0.4f, 1e-6);
  rb->resetCenterOfMass();
  EXPECT_NEAR(glm::length(rb->centerOfMass()), 0, 1e-5);
}

TEST_F(PhysicsTest, TheBodyOfAnObjectIsItsOwnOrTheNearestAbove) {
  eng::SceneObject* car = make("Car", Vec3(0));
  eng::Rigidbody* rb = body(car);
  eng::SceneObject* door = make("Door", Vec3(1, 0, 0), car);
  eng::SceneObject* handle = make("Handle", Vec3(1, 0, 0.1f), door);
  eng::SceneObject* post = make("Post", Vec3(5, 0, 0));
  EXPECT_EQ(world().rigidbodyOf(*car), rb);
  EXPECT_EQ(world().rigidbodyOf(*handle), rb);
  EXPECT_EQ(world().rigidbodyOf(*post), nullptr);
  eng::Rigidbody* doorBody = body(door);
  EXPECT_EQ(world().rigidbodyOf(*handle), doorBody);
  doorBody->setEnabled(false);
  EXPECT_EQ(world().rigidbodyOf(*handle), rb);
  rb->setEnabled(false);
  EXPECT_EQ(world().rigidbodyOf(*handle), nullptr);
}

}  // namespace
}  // namespace physics_test
