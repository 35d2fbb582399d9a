// Trigger enter / stay / exit: on the step the shapes start and stop overlapping, to both sides.
#include "physics_fixture.h"

namespace physics_test {
namespace {

// A sphere (radius 0.5) dropped from rest at y = 5 through a box trigger 1 unit tall centred at
// the origin. The simulation integrates semi-implicitly with dt = 0.02 and g = 9.81, so after
// step n the centre is at y(n) = 5 - 9.81 * 0.02^2 * n (n + 1) / 2 = 5 - 0.001962 n (n + 1).
// Overlap starts when y < 1 (sphere bottom below the top face at 0.5) and ends when y < -1:
//   n = 44: y = 1.11524 (apart), n = 45: y = 0.93866 (inside)  -> enter on step 45
//   n = 54: y = -0.82714 (inside), n = 55: y = -1.04296 (apart) -> exit on step 55
// (computed by hand from the formula; each boundary is at least 0.04 away from a step's pose)
constexpr int kEnterStep = 45;
constexpr int kExitStep = 55;

TEST_F(PhysicsTest, FallingSphereEntersStaysAndExitsBoxTriggerOnTheExactSteps) {
  eng::SceneObject* zone = make("Zone", Vec3(0));
  box(zone, Vec3(4, 1, 4), true);
  Recorder* zoneLog = recorder(zone);
  eng::SceneObject* ball = make("Ball", Vec3(0, 5, 0));
  body(ball);
  sphere(ball, 0.5f);
  Recorder* ballLog = recorder(ball);

  step(kExitStep + 5);

  for (Recorder* log : {zoneLog, ballLog}) {
    EXPECT_EQ(log->count("TriggerEnter"), 1);
    EXPECT_EQ(log->firstStep("TriggerEnter"), kEnterStep);
    EXPECT_EQ(log->count("TriggerStay"), kExitStep - kEnterStep - 1);
    EXPECT_EQ(log->firstStep("TriggerStay"), kEnterStep + 1);
    EXPECT_EQ(log->count("TriggerExit"), 1);
    EXPECT_EQ(log->firstStep("TriggerExit"), kExitStep);
    EXPECT_EQ(log->count("CollisionEnter"), 0);  // a trigger never collides
  }
  EXPECT_EQ(zoneLog->first("TriggerEnter")->other, "Ball");
  EXPECT_EQ(ballLog->first("TriggerEnter")->other, "Zone");
  // The trigger did not slow the ball: still in free fall at the end.
  const int n = kExitStep + 5;
  EXPECT_NEAR(ball->transform().position().y, 5 - 0.001962 * n * (n + 1), 1e-3);
}

// Something moved by its transform, one fixed step at a time, past something else: the mover
// starts at x = -3.1 and moves 0.25 before each step; a unit box against a sphere of radius 1 at
// the origin overlaps while -1.5 < x < 1.5, i.e. from step 7 (x = -1.35; step 6 is at -1.6)
// through step 18 (x = 1.4), and no longer on step 19 (x = 1.65).
struct MoverCase {
  const char* name;
  bool moverBody;      // the mover has a kinematic Rigidbody
  bool moverTrigger;   // the mover's box is a trigger
  bool targetTrigger;  // the sphere at the origin is a trigger
  bool expectEvents;
};

class MoverTest : public PhysicsTest, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(MoverTest, EventsFollowTheTransformStepByStep) {
  const MoverCase& c = GetParam();
  eng::SceneObject* target = make("Target", Vec3(0));
  sphere(target, 1, c.targetTrigger);
  Recorder* targetLog = recorder(target);
  eng::SceneObject* mover = make("Mover", Vec3(-3.1f, 0, 0));
  if (c.moverBody) body(mover, true);
  box(mover, Vec3(1), c.moverTrigger);
  Recorder* moverLog = recorder(mover);

  for (int k = 1; k <= 22; ++k) {
    mover->transform().setPosition(Vec3(-3.1f + 0.25f * static_cast<float>(k), 0, 0));
    step();
  }

  for (Recorder* log : {targetLog, moverLog}) {
    if (!c.expectEvents) {
      EXPECT_TRUE(log->events.empty()) << log->events.front().kind;
      continue;
    }
    EXPECT_EQ(log->count("TriggerEnter"), 1);
    EXPECT_EQ(log->firstStep("TriggerEnter"), 7);
    EXPECT_EQ(log->count("TriggerStay"), 11);
    EXPECT_EQ(log->firstStep("TriggerExit"), 19);
    EXPECT_EQ(log->count("TriggerExit"), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, MoverTest,
    ::testing::Values(MoverCase{"KinematicBodyThroughStaticTrigger", true, false, true, true},
                      MoverCase{"KinematicTriggerOverStaticCollider", true, true, false, true},
                      MoverCase{"StaticTriggerMovedOverStaticCollider", false, false, true, false},
                      MoverCase{"TwoTriggers", true, true, true, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, EnterFollowsTheShapesNotTheirBounds) {
  // A kinematic ball (radius 0.5) moved along the diagonal toward the corner (0.5, 0.5) of a
  // unit box trigger: centre (t, t, 0), t = 3 - 0.1 k before step k. The bounds meet once
  // t < 1 (step 20 on); the shapes only once the corner is within 0.5 of the centre:
  // (t - 0.5) * sqrt(2) < 0.5, t < 0.85355. Step 21 (t = 0.9): 0.566 apart; step 22 (t = 0.8):
  // 0.424, inside. Going back out the same way, it leaves on the step t passes 0.85355 again.
  eng::SceneObject* zone = make("Zone", Vec3(0));
  box(zone, Vec3(1), true);
  Recorder* zoneLog = recorder(zone);
  eng::SceneObject* ball = make("Ball", Vec3(3, 3, 0));
  body(ball, true);
  sphere(ball, 0.5f);
  for (int k = 1; k <= 25; ++k) {
    const float t = 3 - 0.1f * static_cast<float>(k);
    ball->transform().setPosition(Vec3(t, t, 0));
    step();
  }
  EXPECT_EQ(zoneLog->firstStep("TriggerEnter"), 22);
  // Back out: t = 0.5 + 0.1 j before step 25 + j; j = 3 (t = 0.8) inside, j = 4 (0.9) outside.
  for (int j = 1; j <= 6; ++j) {
    const float t = 0.5f + 0.1f * static_cast<float>(j);
    ball->transform().setPosition(Vec3(t, t, 0));
    step();
  }
  EXPECT_EQ(zoneLog->firstStep("TriggerExit"), 29);
  EXPECT_EQ(zoneLog->count("TriggerEnter"), 1);
  EXPECT_EQ(zoneLog->count("TriggerExit"), 1);
}

TEST_F(PhysicsTest, TriggerOnAChildOfABodyMovesWithItAndReportsToTheBodyObjectToo) {
  // A kinematic car with a sensor trigger 2 units ahead of it; a static post at x = 5.
  eng::SceneObject* car = make("Car", Vec3(0));
  body(car, true);
  box(car, Vec3(1));
  Recorder* carLog = recorder(car);
  eng::SceneObject* sensor = make("Sensor", Vec3(2, 0, 0), car);
  sphere(sensor, 0.5f, true);
  Recorder* sensorLog = recorder(sensor);
  eng::SceneObject* post = make("Post", Vec3(5, 0, 0));
  box(post, Vec3(0.2f, 3, 0.2f));
  Recorder* postLog = recorder(post);

  // The sensor spans car.x + [1.5, 2.5]; the post spans [4.9, 5.1]. Overlap once car.x > 2.4:
  // car.x = 0.35 k is 2.1 at step 6 (0.3 apart) and 2.45 at step 7 (0.05 inside).
  for (int k = 1; k <= 10; ++k) {
    car->transform().setPosition(Vec3(0.35f * static_cast<float>(k), 0, 0));
    step();
  }
  EXPECT_EQ(sensorLog->firstStep("TriggerEnter"), 7);
  EXPECT_EQ(carLog->firstStep("TriggerEnter"), 7);
  EXPECT_EQ(carLog->first("TriggerEnter")->other, "Post");
  EXPECT_EQ(postLog->first("TriggerEnter")->other, "Sensor");
  // The car's own solid box never triggers its own sensor.
  for (const Event& ev : sensorLog->events) EXPECT_NE(ev.other, "Car");
}

TEST_F(PhysicsTest, OneThousandOverlappingTriggerPairsReportStaysAndCounts) {
  // A row of 1000 static trigger boxes, each with a kinematic sphere sitting inside it.
  for (int i = 0; i < 1000; ++i) {
    const Vec3 p(static_cast<float>(i) * 3, 0, 0);
    box(make("Zone" + std::to_string(i), p), Vec3(1), true);
    eng::SceneObject* ball = make("Ball" + std::to_string(i), p);
    body(ball, true);
    sphere(ball, 0.25f);
  }
  step();
  EXPECT_EQ(world().lastStepStats().triggerPairs, 1000);
  EXPECT_EQ(world().lastStepStats().triggerEnter, 2000);  // both sides of each pair
  step(3);
  const eng::PhysicsStats& s = world().lastStepStats();
  EXPECT_EQ(s.triggerPairs, 1000);
  EXPECT_EQ(s.triggerStay, 2000);
  EXPECT_EQ(s.triggerEnter, 0);
  EXPECT_EQ(s.exactTriggerTests, 1000);  // neighbours 3 apart are not even proposed
}

}  // namespace
}  // namespace physics_test
