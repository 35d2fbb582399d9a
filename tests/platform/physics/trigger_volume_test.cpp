// The trigger volume as scene data wires it: bindings called on enter, stay and exit, a tag
// filter, the entering object or collider handed to an operation that takes it, and who counts
// as inside when colliders go away.
#include "platform/physics/trigger_volume.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_fixture.h"

namespace eng::testing {
namespace {

// What a yard's bindings reach.
struct YardLog : Component {
  static void describe(TypeBuilder& t) {
    t.op("Arrived", &YardLog::Arrived)
        .op("Ping", &YardLog::Ping)
        .op("Tick", &YardLog::Tick)
        .op("Left", &YardLog::Left);
  }
  std::vector<SceneObject*> arrived;
  std::vector<Collider*> left;
  int pings = 0, ticks = 0;
  void Arrived(SceneObject* o) { arrived.push_back(o); }
  void Ping() { ++pings; }
  void Tick() { ++ticks; }
  void Left(Collider* c) { left.push_back(c); }
};

// A yard (a 4 x 2 x 4 trigger at the origin) that hears only "Vehicle"s; a camper with a trailer
// 2 behind it (a unit box each, one kinematic body) and a dog (a small ball), both to be driven
// along x by the test.
class Yard : public SceneFolderTest {
 protected:
  void SetUp() override {
    SceneFolderTest::SetUp();
    types.add<YardLog>("YardLog");
    write("Yard.json", R"({
      "format": 1,
      "objects": [
        {"name": "Log", "components": [{"type": "YardLog"}]},
        {"name": "Yard", "components": [
          {"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]},
          {"type": "TriggerVolume", "filterTag": "Vehicle",
           "onEnter": [{"target": "/Log", "op": "Arrived"}, {"target": "/Log", "op": "Ping"}],
           "onStay": [{"target": "/Log", "op": "Tick"}],
           "onExit": [{"target": "/Log", "op": "Left"}]}]},
        {"name": "Camper", "tag": "Vehicle", "position": [-6.1, 0, 0],
         "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}],
         "children": [{"name": "Trailer", "position": [-2, 0, 0],
                       "components": [{"type": "BoxCollider"}]}]},
        {"name": "Dog", "position": [-6.1, 0, 1],
         "components": [{"type": "Rigidbody", "isKinematic": true},
                        {"type": "SphereCollider", "radius": 0.3}]}
      ]
    })");
    useScenes({"Yard"});
    e.loadSceneNow("Yard");
    camper = e.findPath("/Camper");
    trailer = e.findPath("/Camper/Trailer");
    dog = e.findPath("/Dog");
    volume = e.findPath("/Yard")->getComponent<TriggerVolume>();
    log = e.findPath("/Log")->getComponent<YardLog>();
    ASSERT_NE(volume, nullptr);
  }

  // Moves the camper and the dog 0.5 along x, then one fixed step.
  void drive() {
    ++k;
    for (SceneObject* o : {camper, dog}) o->transform().translate(Vec3(0.5f, 0, 0));
    e.step(0.02f);
  }
  void driveTo(int step) {
    while (k < step) drive();
  }

  SceneObject *camper, *trailer, *dog;
  TriggerVolume* volume;
  YardLog* log;
  int k = 0;
};

// Before step k the camper is at x = -6.1 + 0.5 k. Its box overlaps the yard while
// -2.5 < x < 2.5, the trailer's while -0.5 < x < 4.5: the camper is in from step 8 (x = -2.1)
// through step 21 (x = 4.4) and out at step 22.
TEST_F(Yard, VehicleEntersOnceStaysEachStepAndLeavesWithItsLastCollider) {
  driveTo(7);
  EXPECT_EQ(volume->enterCount, 0);
  driveTo(8);
  EXPECT_EQ(volume->enterCount, 1);
  EXPECT_EQ(volume->inside, 1);
  EXPECT_EQ(volume->lastEntered.get(), camper);
  ASSERT_EQ(log->arrived.size(), 1u);
  EXPECT_EQ(log->arrived[0], camper);  // the operation taking an object got the camper
  EXPECT_EQ(log->pings, 1);            // the one taking nothing was called too
  EXPECT_TRUE(Log::contains("TriggerVolume \"/Yard\": \"Camper\" entered"));
  EXPECT_TRUE(volume->contains(*camper));
  EXPECT_FALSE(volume->contains(*dog));  // not a "Vehicle"

  driveTo(19);  // the camper's own box went out at step 18; the trailer is still in
  EXPECT_EQ(volume->exitCount, 0);
  EXPECT_EQ(volume->inside, 1);
  driveTo(22);
  EXPECT_EQ(volume->exitCount, 1);
  EXPECT_EQ(volume->inside, 0);
  EXPECT_EQ(volume->lastExited.get(), camper);
  ASSERT_EQ(log->left.size(), 1u);
  EXPECT_EQ(&log->left[0]->object(), trailer);  // the collider that went out last
  EXPECT_TRUE(Log::contains("TriggerVolume \"/Yard\": \"Camper\" left"));
  // One stay per step from 9 through 21, though both boxes were in from 12 through 17.
  EXPECT_EQ(volume->stayCount, 13);
  EXPECT_EQ(log->ticks, 13);
  driveTo(26);
  EXPECT_EQ(volume->enterCount, 1);
  EXPECT_EQ(log->pings, 1);
}

TEST_F(Yard, WithoutAFilterTheDogCountsToo) {
  volume->filterTag.clear();
  // The dog (radius 0.3 at its centre) is in while -2.3 < x < 2.3: from step 8 (x = -2.1).
  driveTo(8);
  EXPECT_EQ(volume->enterCount, 2);
  EXPECT_TRUE(volume->contains(*dog));
  EXPECT_EQ(volume->inside, 2);
}

struct GoneCase {
  const char* name;
  int how;  // 0: destroyed, 1: its colliders disabled, 2: deactivated
};

class YardGone : public Yard, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(YardGone, VehicleGoneInsideStopsCountingWithoutLeaving) {
  driveTo(14);
  ASSERT_EQ(volume->inside, 1);
  switch (GetParam().how) {
    case 0:
      e.destroy(camper);
      break;
    case 1:
      camper->getComponent<BoxCollider>()->setEnabled(false);
      trailer->getComponent<BoxCollider>()->setEnabled(false);
      break;
    default:
      camper->setActive(false);
  }
  e.step(0.02f);
  e.step(0.02f);
  EXPECT_EQ(volume->inside, 0);
  EXPECT_EQ(volume->exitCount, 0);
  EXPECT_TRUE(log->left.empty());
  EXPECT_EQ(volume->enterCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, YardGone,
                         ::testing::Values(GoneCase{"Destroyed", 0},
                                           GoneCase{"CollidersDisabled", 1},
                                           GoneCase{"Deactivated", 2}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Yard, VolumeSwitchedOffAndOnFindsWhoIsInsideAgain) {
  driveTo(13);
  volume->setEnabled(false);
  EXPECT_EQ(volume->inside, 0);
  e.step(0.02f);  // nothing heard meanwhile
  volume->setEnabled(true);
  e.step(0.02f);
  EXPECT_EQ(volume->enterCount, 2);
  EXPECT_EQ(volume->inside, 1);
  EXPECT_EQ(log->arrived.size(), 2u);
}

TEST_F(Yard, TheVolumesOwnSolidColliderEnteringAnotherTriggerIsNotItsEvent) {
  // The camper carries a volume of its own but no trigger; it drives into the yard.
  auto* own = camper->addComponent<TriggerVolume>();
  driveTo(10);
  EXPECT_EQ(volume->enterCount, 1);
  EXPECT_EQ(own->enterCount, 0);
  EXPECT_EQ(own->stayCount, 0);
}

}  // namespace
}  // namespace eng::testing
