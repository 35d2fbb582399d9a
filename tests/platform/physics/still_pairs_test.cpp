// A trigger pair whose two sides did not move keeps its overlap without a new look, so every
// other way a pair's answer can change must still be seen on the step it happens.
#include <functional>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// A pad (box trigger 2 x 2 x 2 at the origin, on a stand) and a car (kinematic sphere of radius
// 0.3 at x = 0.5, in a holder), overlapping and at rest for a few steps before the change.
struct StillScene {
  eng::SceneObject *stand, *pad, *holder, *car;
  eng::SphereCollider* carShape;
  eng::BoxCollider* padShape;
  eng::Rigidbody* carBody;
  Recorder* padLog;
};

struct StillCase {
  const char* name;
  std::function<void(StillScene&, const std::function<void()>& stepOnce)> change;
  const char* expect;  // the pad's event on the step after the change
};

class StillPairTest : public PhysicsTest, public ::testing::WithParamInterface<StillCase> {
 protected:
  StillScene build(bool kinematic) {
    StillScene s{};
    s.stand = make("Stand", Vec3(0));
    s.pad = make("Pad", Vec3(0), s.stand);
    s.padShape = box(s.pad, Vec3(2), true);
    s.padLog = recorder(s.pad);
    s.holder = make("Holder", Vec3(0));
    s.car = make("Car", Vec3(0.5f, 0, 0), s.holder);
    s.carBody = body(s.car, kinematic);
    s.carBody->setUseGravity(false);
    s.carShape = sphere(s.car, 0.3f);
    return s;
  }
  // What the pad heard on the last step, as one kind ("" for nothing).
  std::string lastStep(const StillScene& s) const {
    std::string kinds;
    for (const Event& ev : s.padLog->events)
      if (ev.step == stepNo) kinds += (kinds.empty() ? "" : "+") + ev.kind;
    return kinds;
  }
};

TEST_P(StillPairTest, AChangeWithoutAMoveOfTheOtherSideIsSeenOnTheNextStep) {
  const StillCase& c = GetParam();
  StillScene s = build(true);
  step(4);
  ASSERT_EQ(lastStep(s), "TriggerStay");
  c.change(s, [this] { step(); });
  step();
  EXPECT_EQ(lastStep(s), c.expect);
  step();  // and it sticks: the next still step keeps the new answer
  const std::string after = c.expect == std::string("TriggerEnter") ? "TriggerStay" : "";
  EXPECT_EQ(lastStep(s), after);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StillPairTest,
    ::testing::Values(
        StillCase{"Teleport",
                  [](StillScene& s, const std::function<void()>&) {
                    s.car->transform().setPosition(Vec3(0, 5, 0));
                  },
                  "TriggerExit"},
        StillCase{"CarMovedByItsParent",
                  [](StillScene& s, const std::function<void()>&) {
                    s.holder->transform().setPosition(Vec3(0, 0, 5));
                  },
                  "TriggerExit"},
        StillCase{"PadMovedByItsParent",
                  [](StillScene& s, const std::function<void()>&) {
                    s.stand->transform().setPosition(Vec3(-5, 0, 0));
                  },
                  "TriggerExit"},
        // 0.5 + 0.3 reaches past the pad's face at 1 once the pad is 1.4 wide.
        StillCase{"PadResized",
                  [](StillScene& s, const std::function<void()>&) {
                    s.padShape->setSize(Vec3(0.4f, 2, 2));
                  },
                  "TriggerExit"},
        StillCase{"CarShrunkAwayFromAThinPad",
                  [](StillScene& s, const std::function<void()>&) {
                    s.padShape->setSize(Vec3(0.6f, 2, 2));  // face at 0.3: 0.5 - 0.3 is inside
                    s.carShape->setRadius(0.1f);
                  },
                  "TriggerExit"},
        StillCase{"HolderScaled",  // the car's centre moves to x = 2.5
                  [](StillScene& s, const std::function<void()>&) {
                    s.holder->transform().setLocalScale(Vec3(5));
                  },
                  "TriggerExit"},
        // A collider that goes away ends its pair without an exit; back, it enters again.
        StillCase{
            "CarColliderDisabled",
            [](StillScene& s, const std::function<void()>&) { s.carShape->setEnabled(false); }, ""},
        StillCase{"CarColliderDisabledAndEnabled",
                  [](StillScene& s, const std::function<void()>& stepOnce) {
                    s.carShape->setEnabled(false);
                    stepOnce();
                    s.carShape->setEnabled(true);
                  },
                  "TriggerEnter"},
        StillCase{
            "PadTurnedSolid",
            [](StillScene& s, const std::function<void()>&) { s.padShape->setIsTrigger(false); },
            "TriggerExit"}),
    [](const ::testing::TestParamInfo<StillCase>& i) { return std::string(i.param.name); });

// The pass keeps the answers of pairs whose sides stood still, and tests again a pair one side
// of which moved, however little, or whose world changed shape.
TEST_F(PhysicsTest, OnlyPairsWithAMovedSideAreTestedAgain) {
  eng::SceneObject* pads[2];
  eng::SceneObject* cars[2];
  for (int i = 0; i < 2; ++i) {
    const Vec3 at(static_cast<float>(i) * 10, 0, 0);
    pads[i] = make("Pad", at);
    box(pads[i], Vec3(2), true);
    cars[i] = make("Car", at);
    body(cars[i], true);
    sphere(cars[i], 0.3f);
  }
  step(2);
  const eng::PhysicsStats& s = world().lastStepStats();
  EXPECT_EQ(s.keptTriggerTests, 2);
  EXPECT_EQ(s.exactTriggerTests, 2);
  cars[1]->transform().translate(Vec3(0.01f, 0, 0));
  step();
  EXPECT_EQ(world().lastStepStats().keptTriggerTests, 1);
  EXPECT_EQ(world().lastStepStats().triggerStay, 4);
  sphere(make("Post", Vec3(50, 0, 0)), 1);  // a new collider anywhere: everything is tested
  step();
  EXPECT_EQ(world().lastStepStats().keptTriggerTests, 0);
  EXPECT_EQ(world().lastStepStats().exactTriggerTests, 2);
  step();
  EXPECT_EQ(world().lastStepStats().keptTriggerTests, 2);
}

// Components come and go on still objects: the stays reach whoever listens now.
TEST_F(PhysicsTest, StaysOfAStillPairReachAComponentAddedOrRemovedMidStay) {
  eng::SceneObject* pad = make("Pad", Vec3(0));
  box(pad, Vec3(2), true);
  eng::SceneObject* car = make("Car", Vec3(0.5f, 0, 0));
  body(car, true);
  sphere(car, 0.3f);
  step(3);
  Recorder* late = recorder(car);
  step(2);
  EXPECT_EQ(late->count("TriggerStay"), 2);
  Recorder* padLog = recorder(pad);
  step();
  EXPECT_EQ(padLog->count("TriggerStay"), 1);
  e.destroy(late);
  step(2);
  EXPECT_EQ(padLog->count("TriggerStay"), 3);
  // A removed listener hears nothing more (the object's other one does).
  Recorder* second = recorder(car);
  step();
  EXPECT_EQ(second->count("TriggerStay"), 1);
}

// A dynamic body asleep in a pad does not move; teleported while asleep, or woken and pushed
// out, it leaves on the step it does.
TEST_F(PhysicsTest, ASleepingBodyKeepsItsOverlapUntilMovedOrWoken) {
  eng::SceneObject* pad = make("Pad", Vec3(0));
  box(pad, Vec3(2), true);
  Recorder* padLog = recorder(pad);
  eng::SceneObject* car = make("Car", Vec3(0.5f, 0, 0));
  eng::Rigidbody* rb = body(car);
  rb->setUseGravity(false);
  sphere(car, 0.3f);
  step(2);
  rb->sleep();
  step(3);
  ASSERT_TRUE(rb->isSleeping());
  EXPECT_EQ(padLog->count("TriggerStay"), 4);

  car->transform().setPosition(Vec3(0, 6, 0));  // asleep, moved by game code
  step();
  EXPECT_EQ(padLog->count("TriggerExit"), 1);
  car->transform().setPosition(Vec3(0.5f, 0, 0));
  step(2);
  EXPECT_EQ(padLog->count("TriggerEnter"), 2);
  rb->sleep();
  step(2);
  const int staysAsleep = padLog->count("TriggerStay");
  rb->wakeUp();
  rb->setVelocity(Vec3(0, 200, 0));  // 4 m in one step: out of the pad
  step();
  EXPECT_EQ(padLog->count("TriggerExit"), 2);
  EXPECT_EQ(padLog->count("TriggerStay"), staysAsleep);
}

}  // namespace
}  // namespace physics_test
