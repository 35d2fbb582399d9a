// Waypoints, the navigator that walks their chains and the light controller it drives.
#include <map>

#include "ai_fixture.h"
#include "platform/core/log.h"

namespace ai_testing {
namespace {

class WayPointTest : public AiTest {};

TEST_F(WayPointTest, APointOfTheLaneLiesAcrossItsRightAxisWithinItsWidth) {
  auto wps = chain({Vec3(10, 0, 5)});
  wps[0]->transform().setRotation(eng::eulerToQuat(Vec3(0, 90, 0)));  // facing +X: right is -Z
  EXPECT_EQ(wps[0]->GetPosition(), Vec3(10, 0, 5));                   // Width 0: the point itself
  wps[0]->Width = 4;
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 200; ++i) {
    const Vec3 p = wps[0]->GetPosition();
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_EQ(p.y, 0);
    lo = std::min(lo, p.z);
    hi = std::max(hi, p.z);
  }
  EXPECT_GE(lo, 3 - 1e-4f);
  EXPECT_LE(hi, 7 + 1e-4f);
  EXPECT_LT(lo, 3.5f);  // the whole width is used
  EXPECT_GT(hi, 6.5f);
}

TEST_F(WayPointTest, TrafficCarsAndThePlayerOccupyAWaypointOthersDoNot) {
  auto wps = chain({Vec3(0, 0, 0)});
  struct Case {
    const char* tag;
    bool occupies;
  };
  for (const Case& c : {Case{"TrafficCar", true}, Case{"NPC", false}, Case{"Player", true}}) {
    eng::SceneObject* body = inactive(c.tag);
    body->setTag(c.tag);
    body->transform().setPosition(Vec3(0, 0.5f, 20));
    auto* rb = body->addComponent<eng::Rigidbody>();
    rb->setIsKinematic(true);
    body->addComponent<eng::BoxCollider>();
    body->setActive(true);
    frames(1);
    body->transform().setPosition(Vec3(0, 0.5f, 0));
    frames(2);
    EXPECT_EQ(wps[0]->isOccupied, c.occupies) << c.tag;
    body->transform().setPosition(Vec3(0, 0.5f, 20));
    frames(2);
    EXPECT_FALSE(wps[0]->isOccupied) << c.tag;
    e.destroyImmediate(body);
  }
}

TEST_F(WayPointTest, AWalkerFollowsItsDirectionAndTurnsAboutAtTheEndOfAnOpenChainNowhere) {
  auto wps = chain({Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(0, 0, 20)});
  eng::SceneObject* w = walker("Walker", wps[0]);
  auto* nav = w->getComponent<WayPointNavigator>();
  seconds(3);  // 4 m/s: past the second waypoint
  EXPECT_EQ(nav->CurrentWayPoint.get(), wps[2]);
  seconds(4);
  // The last waypoint has no next one: the walker stays there rather than walking to nowhere.
  EXPECT_EQ(nav->CurrentWayPoint.get(), wps[2]);
  EXPECT_NEAR(w->transform().position().z, 20, 0.6f);
  EXPECT_NO_FATAL_FAILURE(seconds(1));
  // Backwards along the chain with Direction 1.
  nav->Direction = 1;
  seconds(3);
  EXPECT_EQ(nav->CurrentWayPoint.get(), wps[0]);
}

TEST_F(WayPointTest, EveryBranchIsTakenInAboutItsShareAndNoneWithoutAChance) {
  // A hub with two branches: walkers arriving there branch at BranchRatio and take either.
  struct Case {
    const char* name;
    float ratio;
    bool expectBranches;
  };
  for (const Case& c : {Case{"always", 1, true}, Case{"never", 0, false}}) {
    eng::random().seed(7);
    auto wps = chain({Vec3(0, 0, 0), Vec3(0, 0, 2), Vec3(0, 0, 4)});
    auto left = chain({Vec3(-2, 0, 4)});
    auto right = chain({Vec3(2, 0, 4)});
    wps[1]->Branches = {left[0], right[0]};
    wps[1]->BranchRatio = c.ratio;
    std::map<const WayPoint*, int> taken;
    for (int i = 0; i < 60; ++i) {
      eng::SceneObject* w = walker("W", wps[0], 20);
      auto* nav = w->getComponent<WayPointNavigator>();
      for (int f = 0;
           f < 30 && nav->CurrentWayPoint.get() != left[0] &&
           nav->CurrentWayPoint.get() != right[0] && nav->CurrentWayPoint.get() != wps[2];
           ++f)
        frames(1);
      ++taken[nav->CurrentWayPoint.get()];
      e.destroyImmediate(w);
    }
    if (c.expectBranches) {
      // The last branch is drawn as well as the first.
      EXPECT_GT(taken[left[0]], 15) << c.name;
      EXPECT_GT(taken[right[0]], 15) << c.name;
      EXPECT_EQ(taken[wps[2]], 0) << c.name;
    } else {
      EXPECT_EQ(taken[wps[2]], 60) << c.name;
    }
    for (auto* wp : {wps[0], wps[1], wps[2], left[0], right[0]}) e.destroyImmediate(&wp->object());
  }
}

TEST_F(WayPointTest, TheControllerCreepsAtStartSpeedForItsFramesAfterBrakingAndHoldsWhenBlocked) {
  eng::SceneObject* o = inactive("Car");
  auto* c = o->addComponent<CharacterNavigationController>();
  c->MovementSpeed = 10;
  c->StartingSpeed = 2;
  c->StopToMaxSpeedAccelaerationDelay = 3;
  c->StopDistance = 1;
  o->setActive(true);
  c->SetDestination(Vec3(0, 0, 100));
  auto step = [&] {
    const float z = o->transform().position().z;
    frames(1);
    return (o->transform().position().z - z) / kDt;
  };
  EXPECT_NEAR(step(), 10, 1e-3f);
  c->Brakes();
  // Start speed plus an eighth of the way up, for three frames, then full speed.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(step(), 3, 1e-3f) << i;
  EXPECT_NEAR(step(), 10, 1e-3f);
  c->HurdleAhead = true;
  EXPECT_EQ(step(), 0);
  c->RestartPower();
  c->KillPower();
  EXPECT_EQ(step(), 0);
  c->RestartPower();
  EXPECT_NEAR(step(), 10, 1e-3f);
  // Within StopDistance (flat) it has arrived, whatever the height.
  o->transform().setPosition(Vec3(0, 3, 99.5f));
  frames(1);
  EXPECT_TRUE(c->ReachedDestination);
  EXPECT_EQ(o->transform().position(), Vec3(0, 3, 99.5f));
  // Straight above the destination with StopDistance 0: arrived, not turned toward nowhere.
  c->StopDistance = 0;
  o->transform().setPosition(Vec3(0, 3, 100));
  frames(1);
  EXPECT_TRUE(c->ReachedDestination);
  EXPECT_FALSE(std::isnan(o->transform().rotation().w));
}

}  // namespace
}  // namespace ai_testing
