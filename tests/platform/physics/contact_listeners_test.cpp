// Contact pairs are followed for the colliders some component hears collisions through; a pair
// nobody hears is simulated the same but never turned into events.
#include "physics_fixture.h"

namespace physics_test {
namespace {

// Only hears triggers: no reason to follow the crate's contacts.
class ZoneWatcher : public eng::Component {
 protected:
  void onTriggerEnter(eng::Collider&) override {}
};

// A unit crate dropped from y = 3 onto ground whose top is y = 0: first touch on step 37 (see
// the collision event test), then resting.
class Drop : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    ground = make("Ground", Vec3(0));
    ground->addComponent<eng::PlaneCollider>();
    crate = make("Crate", Vec3(0, 3, 0));
    rb = body(crate);
    crateBox = box(crate, Vec3(1));
  }
  eng::SceneObject *ground, *crate;
  eng::Rigidbody* rb;
  eng::BoxCollider* crateBox;
};

struct ListenerCase {
  const char* name;
  bool onGround, onCrate, onCarrier;  // where recorders sit; carrier: the crate's box hangs off
                                      // a body object of its own
};

class ListenerSide : public Drop, public ::testing::WithParamInterface<ListenerCase> {};

TEST_P(ListenerSide, AListenerOnEitherSideHearsTheWholePair) {
  const ListenerCase& c = GetParam();
  if (c.onCarrier) {
    // The crate's box on a child of a carrier body: the carrier's object hears it.
    crateBox->setEnabled(false);
    rb->setEnabled(false);
    eng::SceneObject* carrier = make("Carrier", Vec3(0, 3, 0));
    body(carrier);
    eng::SceneObject* hull = make("Hull", Vec3(0, 3, 0), carrier);
    box(hull, Vec3(1));
    crate = carrier;
  }
  Recorder* groundLog = c.onGround ? recorder(ground) : nullptr;
  Recorder* crateLog = c.onCrate || c.onCarrier ? recorder(crate) : nullptr;
  step(36);
  EXPECT_EQ(world().lastStepStats().contactPairs, 0);
  step();
  EXPECT_EQ(world().lastStepStats().contactPairs, 1);
  step(20);
  crate->transform().setPosition(Vec3(0, 5, 0));
  step();
  for (Recorder* log : {groundLog, crateLog}) {
    if (!log) continue;
    EXPECT_EQ(log->count("CollisionEnter"), 1);
    EXPECT_EQ(log->firstStep("CollisionEnter"), 37);
    EXPECT_EQ(log->count("CollisionStay"), 20);
    EXPECT_EQ(log->count("CollisionExit"), 1);
    EXPECT_GT(log->first("CollisionEnter")->collision.contactCount, 0);
  }
  if (groundLog) {
    EXPECT_EQ(groundLog->first("CollisionEnter")->other, c.onCarrier ? "Hull" : "Crate");
  }
}

INSTANTIATE_TEST_SUITE_P(Sides, ListenerSide,
                         ::testing::Values(ListenerCase{"Both", true, true, false},
                                           ListenerCase{"GroundOnly", true, false, false},
                                           ListenerCase{"CrateOnly", false, true, false},
                                           ListenerCase{"CarrierOfTheBox", false, false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Drop, PairNobodyHearsIsSimulatedButNotFollowedUntilSomeoneListens) {
  crate->addComponent<ZoneWatcher>();  // hears triggers only
  step(60);
  EXPECT_EQ(world().lastStepStats().contactPairs, 0);
  EXPECT_EQ(world().lastStepStats().collisionStay, 0);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);  // landed all the same

  // A listener joining a resting pair hears it begin at its first step.
  Recorder* log = recorder(crate);
  step();
  EXPECT_EQ(log->count("CollisionEnter"), 1);
  EXPECT_EQ(world().lastStepStats().contactPairs, 1);
  step(3);
  EXPECT_EQ(log->count("CollisionStay"), 3);
}

}  // namespace
}  // namespace physics_test
