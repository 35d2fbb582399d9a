// Enabling, disabling, deactivating and destroying colliders and objects around events.
#include "physics_fixture.h"

namespace physics_test {
namespace {

// A kinematic ball sitting inside a static trigger zone: in contact from the first step on.
class ZoneScene : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    zone = make("Zone", Vec3(0));
    zoneBox = box(zone, Vec3(4), true);
    zoneLog = recorder(zone);
    ball = make("Ball", Vec3(0));
    body(ball, true);
    ballSphere = sphere(ball, 0.5f);
    ballLog = recorder(ball);
  }
  eng::SceneObject *zone, *ball;
  eng::BoxCollider* zoneBox;
  eng::SphereCollider* ballSphere;
  Recorder *zoneLog, *ballLog;
};

TEST_F(ZoneScene, DisablingAColliderEndsItsPairsWithoutExitAndEnablingStartsThemAgain) {
  step(3);
  EXPECT_EQ(zoneLog->count("TriggerEnter"), 1);
  EXPECT_EQ(zoneLog->count("TriggerStay"), 2);

  zoneBox->setEnabled(false);
  step(3);
  EXPECT_EQ(zoneLog->count("TriggerExit"), 0);
  EXPECT_EQ(ballLog->count("TriggerExit"), 0);
  EXPECT_EQ(zoneLog->count("TriggerStay"), 2);  // nothing while disabled
  EXPECT_EQ(ballLog->count("TriggerStay"), 2);
  auto hit = world().raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 100, eng::kAllLayers, true);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, ball);  // the disabled zone is not there to be hit first

  zoneBox->setEnabled(true);
  step();
  EXPECT_EQ(zoneLog->count("TriggerEnter"), 2);
  EXPECT_EQ(zoneLog->events.back().step, stepNo);
  EXPECT_EQ(ballLog->count("TriggerEnter"), 2);
}

TEST_F(ZoneScene, DeactivatingAnObjectTakesItsCollidersOutAndBack) {
  step();
  ball->setActive(false);
  step(2);
  EXPECT_EQ(zoneLog->count("TriggerStay"), 0);
  EXPECT_EQ(zoneLog->count("TriggerExit"), 0);
  ball->setActive(true);
  step();
  EXPECT_EQ(zoneLog->count("TriggerEnter"), 2);
}

TEST_F(ZoneScene, TurningATriggerSolidAtRunTimeChangesWhatItReports) {
  step();
  zoneBox->setIsTrigger(false);  // a solid zone: a kinematic ball does not collide with it
  step(2);
  EXPECT_EQ(zoneLog->count("TriggerExit"), 1);  // both colliders still exist: a real exit
  EXPECT_EQ(zoneLog->count("CollisionEnter"), 0);
  auto hit = world().raycast(Vec3(0, 10, 0), Vec3(0, -1, 0));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, zone);
}

// Destroys an object from inside an event handler.
class Destroyer : public eng::Component {
 public:
  eng::SceneObject* victim = nullptr;  // null: its own object
  bool immediate = false;
  int enters = 0;

 protected:
  void onTriggerEnter(eng::Collider&) override {
    ++enters;
    eng::SceneObject* v = victim ? victim : &object();
    if (immediate)
      engine().destroyImmediate(v);
    else
      engine().destroy(v);
  }
};

TEST_F(ZoneScene, ObjectDestroyingItselfOnEnterGetsNothingMore) {
  const eng::Ref<Destroyer> d(ball->addComponent<Destroyer>());
  step(4);
  EXPECT_TRUE(d.isNone());
  EXPECT_EQ(e.find("Ball"), nullptr);
  EXPECT_EQ(zoneLog->count("TriggerEnter"), 1);
  EXPECT_EQ(zoneLog->count("TriggerStay"), 0);
  EXPECT_EQ(zoneLog->count("TriggerExit"), 0);
}

struct DestroyCase {
  const char* name;
  bool immediate;
};
class DestroyOtherTest : public ZoneScene, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyOtherTest, OtherObjectDestroyedInAHandlerGetsNoEventAfterIt) {
  // The zone hears of the pair first (it is the trigger side) and destroys the ball.
  auto* d = zone->addComponent<Destroyer>();
  d->victim = ball;
  d->immediate = GetParam().immediate;
  const eng::Ref<Recorder> ballRef(ballLog);
  step(3);
  EXPECT_EQ(d->enters, 1);
  EXPECT_EQ(e.find("Ball"), nullptr);
  EXPECT_TRUE(ballRef.isNone());
  EXPECT_EQ(zoneLog->count("TriggerStay"), 0);
  EXPECT_EQ(zoneLog->count("TriggerExit"), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, DestroyOtherTest,
                         ::testing::Values(DestroyCase{"AtEndOfFrame", false},
                                           DestroyCase{"Immediately", true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ZoneScene, ImmediateDestructionOfTheReceiverInItsOwnHandlerStopsTheRest) {
  // The ball is both a receiver (its own enter) and the body whose object the zone names; after
  // it is gone no event may mention it, and the zone, which received first, is unaffected.
  auto* d = ball->addComponent<Destroyer>();
  d->immediate = true;
  step(3);
  EXPECT_EQ(e.find("Ball"), nullptr);
  EXPECT_EQ(zoneLog->count("TriggerEnter"), 1);
  EXPECT_EQ(zoneLog->count("TriggerStay"), 0);
}

TEST_F(PhysicsTest, ManyFixedStepsInOneFrameAllDeliver) {
  // A frame of 0.1 s runs five fixed steps; events of each come in their own step.
  eng::SceneObject* zone = make("Zone", Vec3(0));
  box(zone, Vec3(4), true);
  Recorder* zoneLog = recorder(zone);
  eng::SceneObject* ball = make("Ball", Vec3(0));
  body(ball, true);
  sphere(ball, 0.5f);
  ++stepNo;
  e.step(0.1f);
  EXPECT_EQ(zoneLog->count("TriggerEnter"), 1);
  EXPECT_EQ(zoneLog->count("TriggerStay"), 4);
}

}  // namespace
}  // namespace physics_test
