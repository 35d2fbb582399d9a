// The bay's corner triggers and front/back markers with a vehicle (and a trailer) driven into
// them, the collision items' first hit failing the level, the car alarm, and the route's
// checkpoints and their bonus.
#include <gtest/gtest.h>

#include "parking/checkpoint.h"
#include "parking/checkpoint_manager.h"
#include "parking/collision_item.h"
#include "parking/collision_item_car.h"
#include "parking/parking_trigger.h"
#include "parking/trigger_front_back.h"
#include "parking_fixture.h"
#include "platform/media/audio.h"
#include "platform/media/light.h"

namespace {

using eng::Vec3;
using parking_testing::ParkingTest;

// Drives vehicles into a parking bay, into solid items and along a route, and checks the state the
// parking code keeps for each. Corner triggers and end markers raise and clear flags on a shared
// bay manager, which counts as parked when they agree. Collision items find that manager by its
// tag, and their first hit pays the route's bonus, fails the level and removes the manager. A
// route shows one checkpoint at a time and adds to a score. Vehicles are moved by position, or by
// a set velocity where a real impact is needed, with frames run before each check.
class BayDetection : public ParkingTest {
 protected:
  // Corner tNum at (x, z): a 1.2 m trigger cube.
  ParkingTrigger* corner(int tNum, float x, float z) {
    // The number and the manager are set before the object is activated, so the trigger never runs
    // without them. Numbers 1 to 4 serve the four flags t0 to t3.
    eng::SceneObject* o = triggerBox("Corner", Vec3(x, 0.5f, z), Vec3(1.2f));
    auto* c = o->addComponent<ParkingTrigger>();
    c->tNum = tNum;
    c->tManager = bay;
    o->setActive(true);
    return c;
  }
  TriggerFrontBack* marker(TriggerType type, float z) {
    // The marker is 0.6 m deep along z: placed at 41.8 it covers 41.5 to 42.1, which takes in the
    // end of a 4 m car centred on 40.
    eng::SceneObject* o = triggerBox("Marker", Vec3(0, 0.75f, z), Vec3(1, 1, 0.6f));
    auto* m = o->addComponent<TriggerFrontBack>();
    m->triggerType = type;
    m->manager = bay;
    o->setActive(true);
    return m;
  }
  void move(eng::SceneObject* o, const Vec3& p) {
    o->transform().setPosition(p);
    frames(2);
  }
};

// With the car at 40 its box runs from 38 to 42, and a corner centred at 41.4 reaches from 40.8 to
// 42.0, so the four corners just fit within its length. The moves to 40 and then to 80 check both
// that the flags rise and that they clear again.
TEST_F(BayDetection, TheFourCornersAndTheFrontMarkerFollowTheVehicle) {
  makeBayManager();
  // A bay 40 m away round (0, 40): corners just inside the car's 2 x 4 box, markers at its ends.
  corner(1, -0.6f, 38.6f);
  corner(2, 0.6f, 38.6f);
  corner(3, -0.6f, 41.4f);
  corner(4, 0.6f, 41.4f);
  marker(TriggerType::Front, 41.8f);
  marker(TriggerType::Back, 38.2f);
  eng::SceneObject* car = makePlayerVehicle(Vec3(0, 0, 0));
  frames(2);
  EXPECT_FALSE(bay->t0 || bay->t1 || bay->t2 || bay->t3 || bay->tFront || bay->tBack);
  move(car, Vec3(0, 0, 40));
  EXPECT_TRUE(bay->t0 && bay->t1 && bay->t2 && bay->t3);
  EXPECT_TRUE(bay->tFront);  // the car's "Front" marker in the front marker
  EXPECT_TRUE(bay->tBack);
  EXPECT_TRUE(bay->parked());
  move(car, Vec3(0, 0, 80));
  EXPECT_FALSE(bay->t0 || bay->t1 || bay->t2 || bay->t3 || bay->tFront || bay->tBack);
}

TEST_F(BayDetection, ACornerNumberOutsideOneToFourSetsNothing) {
  makeBayManager();
  // Placed in the middle of the car, so the corner is certainly touched and only its number can
  // keep the flags down.
  corner(5, 0, 40);
  eng::SceneObject* car = makePlayerVehicle(Vec3(0, 0, 40));
  (void)car;
  frames(2);
  EXPECT_FALSE(bay->t0 || bay->t1 || bay->t2 || bay->t3);
}

// The truck covers z = 38 to 42 and the trailer 28 to 32, so corners 1 and 2 at z = 30 can only be
// held by the trailer, which has its own body and the tag "Trailer".
TEST_F(BayDetection, ATrailerHoldsTwoCornersForItsTruck) {
  makeBayManager();
  corner(1, -0.6f, 30);
  corner(2, 0.6f, 30);
  corner(3, -0.6f, 40);
  corner(4, 0.6f, 40);
  eng::SceneObject* truck = makePlayerVehicle(Vec3(0, 0, 40));
  eng::SceneObject* trailer = inactive("Trailer");
  trailer->setTag("Trailer");
  trailer->transform().setPosition(Vec3(0, 0, 30));
  trailer->addComponent<eng::Rigidbody>()->setUseGravity(false);
  trailer->addComponent<eng::BoxCollider>()->setSize(Vec3(2, 1.5f, 4));
  trailer->setActive(true);
  frames(2);
  EXPECT_TRUE(bay->t0 && bay->t1 && bay->t2 && bay->t3);
  (void)truck;
}

// The order of the set-up matters: the manager exists before the parked car is activated, since
// the item looks it up by tag at that point and keeps what it found.
class Collisions : public ParkingTest {
 protected:
  // A parked car (a collision item of its own, a light and a siren) 5 m ahead of the player's
  // vehicle, and the route's bonus of 150.
  void SetUp() override {
    // A known balance to measure from: 1150 after a failure with the bonus of 150, 1030 after a
    // finish worth 30.
    SavedKeys::Coins.set(1000);
    eng::SceneObject* route = inactive("Route");
    auto* checkpoints = route->addComponent<CheckpointManager>();
    checkpoints->checkpointScore = 150;
    route->setActive(true);
    eng::AudioClips::add("Alarm", 1);
    makeBayManager([&](ParkingManager& m) {
      m.AlarmSound = e.createObject("Alarm")->addComponent<eng::AudioSource>();
      m.AlarmSound->clip = eng::AudioClips::find("Alarm");
    });
    // The near face is at z = 4 and the player's front at 2, so at 8 m/s the gap of 2 m closes in
    // about 0.25 s, inside the half second that ram() runs.
    parked = solidBox("Parked Car", Vec3(0, 0.75f, 6), Vec3(2, 1.5f, 4));
    // The light is never handed to the item, which gathers it from its own children; it must
    // therefore be in place before the parked car is activated.
    light = e.createObject("Hazard", parked)->addComponent<eng::Light>();
    parked->addComponent<eng::AudioSource>()->clip = eng::AudioClips::find("Alarm");
    item = parked->addComponent<CollisionItemCar>();
    item->AlarmDelay = 0.5f;
    parked->setActive(true);
    car = makePlayerVehicle(Vec3(0, 0, 0));
    frames(1);
  }
  void ram() {
    car->getComponent<eng::Rigidbody>()->setVelocity(Vec3(0, 0, 8));
    seconds(0.5);
  }

  eng::SceneObject* parked = nullptr;
  eng::SceneObject* car = nullptr;
  eng::Light* light = nullptr;
  CollisionItemCar* item = nullptr;
};

TEST_F(Collisions, TheFirstHitFailsTheLevelPaysTheCheckpointBonusAndRemovesTheManager) {
  EXPECT_EQ(item->triggerManager.get(), bay);
  ASSERT_EQ(item->AlarmLights.size(), 1u);
  // The hit removes the manager, so whatever is read afterwards is fetched from it first; bay
  // itself must not be used after ram().
  eng::SceneObject* failedMenu = bay->FailedMenu.get();
  eng::Text* collisions = bay->CollistionCountText.get();
  eng::Text* failedText = bay->totalScoreAtFailed.get();
  eng::AudioSource* alarm = bay->AlarmSound.get();
  ram();
  EXPECT_TRUE(shown(failedMenu));
  EXPECT_EQ(collisions->text, "1");
  EXPECT_EQ(failedText->text, "Checkpoint Bonus : 150");
  EXPECT_EQ(onDisk("Coins"), 1150);
  EXPECT_EQ(alarm->playCount(), 1);
  EXPECT_TRUE(car->getComponent<eng::Rigidbody>()->isKinematic());
  EXPECT_EQ(ParkingManager::instance.get(), nullptr);  // removed
  // In spite of its name, this is true while a hit is being held and false when the item is ready
  // for another. The hit comes about 0.25 s into ram(), so it is still held at 0.5 s and released
  // by 3.6 s.
  EXPECT_TRUE(item->CanCollid);
  seconds(3.1);
  EXPECT_FALSE(item->CanCollid);
}

// The light switches on the hit and then every 0.5 s, at about 0.25, 0.75 and 1.25 s. The checks
// at 0.5, 1.0 and 1.5 s fall midway between the switches, so small timing shifts do not matter.
TEST_F(Collisions, TheParkedCarsAlarmFlashesItsLightsAndSoundsItsSiren) {
  const bool before = light->enabled();
  ram();
  EXPECT_TRUE(item->alarmOn);
  EXPECT_EQ(parked->getComponent<eng::AudioSource>()->playCount(), 1);
  const bool first = light->enabled();
  EXPECT_NE(first, before);
  seconds(0.5);
  EXPECT_EQ(light->enabled(), before);
  seconds(0.5);
  EXPECT_EQ(light->enabled(), first);
}

TEST_F(Collisions, TwoHitsWithinThreeSecondsCountOnce) {
  eng::Text* collisions = bay->CollistionCountText.get();
  ram();
  // The first hit made the body kinematic, and a velocity would not carry it into the second one.
  car->getComponent<eng::Rigidbody>()->setIsKinematic(false);  // pushed on all the same
  car->transform().setPosition(Vec3(0, 0, 0));
  ram();
  EXPECT_EQ(collisions->text, "1");
  EXPECT_EQ(onDisk("Coins"), 1150);  // the bonus once
}

// The manager survives here, so bay can be read after the impact.
TEST_F(Collisions, AfterTheFinishAHitChangesNothing) {
  parkIt();
  seconds(0.7);
  ASSERT_TRUE(bay->FinisheD);
  car->getComponent<eng::Rigidbody>()->setIsKinematic(false);
  ram();
  EXPECT_EQ(bay->CollisionCount, 0);
  EXPECT_FALSE(shown(bay->FailedMenu));
  EXPECT_EQ(ParkingManager::instance.get(), bay);
  EXPECT_EQ(onDisk("Coins"), 1030);  // the finish's 30, no bonus
}

TEST_F(Collisions, WithoutAManagerTaggedSoHitsChangeNothing) {
  // The tag goes before the cone is activated, because the parked car already holds the manager it
  // found in the set-up. A new item is needed to see the lookup fail.
  bay->object().setTag("Untagged");
  eng::SceneObject* prop = solidBox("Cone", Vec3(3, 0.5f, 0), Vec3(1));
  auto* cone = prop->addComponent<CollisionItem>();
  prop->setActive(true);
  EXPECT_EQ(cone->triggerManager.get(), nullptr);
  // At x = 3 the car spans 2 to 4 and misses the parked car, which ends at x = 1, so the cone is
  // all it hits.
  car->transform().setPosition(Vec3(3, 0, -3));
  car->getComponent<eng::Rigidbody>()->setVelocity(Vec3(0, 0, 8));
  seconds(0.5);
  EXPECT_FALSE(cone->CanCollid);
}

class Route : public ParkingTest {
 protected:
  // `count` checkpoints 20 m apart along z, each a trigger.
  void makeRoute(int count) {
    eng::SceneObject* o = inactive("Route");
    route = o->addComponent<CheckpointManager>();
    for (int i = 0; i < count; ++i) {
      eng::SceneObject* c =
          triggerBox("Checkpoint", Vec3(0, 1, 20.0f * float(i + 1)), Vec3(6, 3, 2));
      auto* point = c->addComponent<Checkpoint>();
      point->man = route;
      c->setActive(true);
      route->checkpoints.push_back(c);
    }
    // Each checkpoint was activated above; the route, woken once its list is full, is what leaves
    // only the first one showing.
    o->setActive(true);
    car = makePlayerVehicle(Vec3(0, 0, 0));
    frames(1);
  }
  void driveTo(float z) {
    car->transform().setPosition(Vec3(0, 0, z));
    frames(2);
  }
  CheckpointManager* route = nullptr;
  eng::SceneObject* car = nullptr;
};

// The share depends on the saved level, so the key is written before each route is made. At level
// 4 the score is 450 after one checkpoint and 1350 after three; level 10 pays nothing.
TEST_F(Route, OnlyTheNextCheckpointShowsAndEachAddsTheLevelsShare) {
  struct Case {
    int level, perCheckpoint;
  } cases[] = {{0, 50}, {4, 450}, {9, 1800}, {10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SavedKeys::LevelNum.set(c.level);
    makeRoute(3);
    EXPECT_TRUE(shown(route->checkpoints[0]));
    EXPECT_FALSE(shown(route->checkpoints[1]));
    driveTo(20);
    EXPECT_EQ(route->checkpointScore, c.perCheckpoint);
    EXPECT_EQ(route->currentCheckpoint, 1);
    EXPECT_FALSE(shown(route->checkpoints[0]));
    EXPECT_TRUE(shown(route->checkpoints[1]));
    driveTo(40);
    driveTo(60);
    EXPECT_EQ(route->checkpointScore, 3 * c.perCheckpoint);
    for (const eng::ObjectRef& p : route->checkpoints) EXPECT_FALSE(shown(p));
    e.destroy(&route->object());
    e.destroy(car);
    // The checkpoints are not children of the route and have to be removed one by one, or they
    // would stand in the places where the next case puts its own.
    for (const eng::ObjectRef& p : route->checkpoints) e.destroy(p.get());
    frames(1);
  }
}

// The checkpoint is still passed, so the index moves to 1 even though the score stays at 0.
TEST_F(Route, ARouteOfOneCheckpointAddsNothing) {
  SavedKeys::LevelNum.set(3);
  makeRoute(1);
  driveTo(20);
  EXPECT_EQ(route->checkpointScore, 0);
  EXPECT_EQ(route->currentCheckpoint, 1);
}

TEST_F(Route, AShownCheckpointPulsesBetweenItsSizes) {
  makeRoute(1);
  auto* point = route->checkpoints[0]->getComponent<Checkpoint>();
  // Both start outside the expected range, so the first frame replaces them.
  float low = 10, high = 0;
  for (int i = 0; i < 300; ++i) {
    frames(1);
    const float s = route->checkpoints[0]->transform().localScale().x;
    low = std::min(low, s);
    high = std::max(high, s);
  }
  // The limits are compared almost exactly, so the pulse must land on each size and not merely
  // come near it. The car stays at 0, away from the trigger at 19 to 21, which keeps the
  // checkpoint shown throughout.
  EXPECT_FLOAT_EQ(low, point->minSize);
  EXPECT_FLOAT_EQ(high, point->maxSize);
}

}  // namespace
