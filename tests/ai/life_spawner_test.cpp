// The population spawner: placing a group on its waypoints, the district switched with the
// player's distance, losses replaced, a lost group revived.
#include <algorithm>
#include <set>

#include "ai/civilian_health.h"
#include "ai/life_parent.h"
#include "ai/life_spawner.h"
#include "ai_fixture.h"
#include "core/resetter.h"
#include "platform/core/log.h"

namespace ai_testing {
namespace {

class LifeSpawnerTest : public AiTest {
 protected:
  // A spawner with `waypoints` waypoint children 10 m apart along +X (a closed chain) and a
  // pedestrian template (tagged "NPC": a controller, a navigator, health, a resetter), its
  // people going under a district object of its own.
  LifeSpawner* spawner(int waypoints, int count,
                       const std::function<void(LifeSpawner&)>& set = {}) {
    eng::SceneObject* o = inactive("Spawner");
    std::vector<Vec3> points;
    for (int i = 0; i < waypoints; ++i) points.push_back(Vec3(10.0f * float(i), 0, 0));
    wps = chain(points, o, true);
    district = e.createObject("District");
    eng::SceneObject* person = e.createTemplate("Walker");
    person->setTag("NPC");
    auto* c = person->addComponent<CharacterNavigationController>();
    c->EngineRunning = false;  // they stand where they are put, on their first waypoint
    person->addComponent<WayPointNavigator>();
    person->addComponent<CivilianHealth>()->Health = 10;
    person->addComponent<Resetter>();
    auto* s = o->addComponent<LifeSpawner>();
    s->Traffic = {person};
    s->NumberToSpawn = count;
    s->SpawnerObject = district;
    s->SpawnerDistance = 100;
    s->SpawnTime = 2;
    if (set) set(*s);
    o->setActive(true);
    return s;
  }
  std::vector<eng::SceneObject*> people() const {
    return std::vector<eng::SceneObject*>(district->children().begin(), district->children().end());
  }
  // The waypoint child each person stands on.
  std::set<int> standingOn() const {
    std::set<int> out;
    for (eng::SceneObject* p : people()) {
      const WayPoint* wp = p->getComponent<WayPointNavigator>()->CurrentWayPoint.get();
      for (size_t i = 0; i < wps.size(); ++i)
        if (wps[i] == wp &&
            glm::distance(p->transform().position(), wp->transform().position()) < 1e-3f)
          out.insert(int(i));
    }
    return out;
  }

  std::vector<WayPoint*> wps;
  eng::SceneObject* district = nullptr;
};

TEST_F(LifeSpawnerTest, AGroupGoesOneAFrameOnDifferentWaypointsTheLastOneIncluded) {
  player(Vec3(0, 0, 20));
  // Over several seeds the four of a spawner with five waypoints stand on four different ones,
  // and every waypoint, the last too, is drawn sometimes.
  std::set<int> ever;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    eng::random().seed(seed);
    LifeSpawner* s = spawner(5, 4);
    frames(1);  // the first spawn
    EXPECT_EQ(people().size(), 1u);
    frames(20);
    ASSERT_EQ(people().size(), 4u);
    const std::set<int> on = standingOn();
    EXPECT_EQ(on.size(), 4u);
    ever.insert(on.begin(), on.end());
    for (eng::SceneObject* p : people()) {
      ASSERT_TRUE(p->getComponent<LifeParent>());
      EXPECT_EQ(p->getComponent<LifeParent>()->MyParent.get(), &s->object());
    }
    e.destroyImmediate(&s->object());
    e.destroyImmediate(district);
  }
  EXPECT_EQ(ever.size(), 5u);
}

TEST_F(LifeSpawnerTest, AGroupLargerThanItsWaypointsIsPlacedAsFarAsTheyGoAndTheSpawnsEnd) {
  player(Vec3(0, 0, 20));
  LifeSpawner* s = spawner(3, 5);
  frames(30);
  EXPECT_EQ(people().size(), 3u);
  EXPECT_EQ(standingOn().size(), 3u);
  EXPECT_TRUE(eng::Log::contains("5 to place on 3 waypoints"));
  // No spawn is left drawing: the spawner owns no sequence any more.
  EXPECT_EQ(s->NumberList.size(), 3u);
  frames(30);
  EXPECT_EQ(people().size(), 3u);
}

TEST_F(LifeSpawnerTest, AnOccupiedWaypointHoldsItsSpawnUntilItIsFree) {
  eng::SceneObject* me = player(Vec3(0, 0, 0));  // standing on the only waypoint
  LifeSpawner* s = spawner(1, 1, [](LifeSpawner& x) { x.setEnabled(false); });
  frames(2);
  s->setEnabled(true);
  frames(20);
  EXPECT_TRUE(wps[0]->isOccupied);
  EXPECT_TRUE(people().empty());
  me->transform().setPosition(Vec3(0, 0, 20));
  frames(3);
  EXPECT_EQ(people().size(), 1u);
}

TEST_F(LifeSpawnerTest, TheDistrictSleepsFarFromThePlayerAndWakesAsItWasLeft) {
  eng::SceneObject* me = player(Vec3(0, 0, 20));
  spawner(5, 3);
  frames(10);
  const std::vector<eng::SceneObject*> before = people();
  me->transform().setPosition(Vec3(0, 0, 150));
  frames(1);
  EXPECT_FALSE(district->activeSelf());
  me->transform().setPosition(Vec3(0, 0, 20));
  frames(1);
  EXPECT_TRUE(district->activeSelf());
  EXPECT_EQ(people(), before);
}

TEST_F(LifeSpawnerTest, ALossInAGroupOfThreeIsReplacedAtOnceAndKeptInThePool) {
  player(Vec3(0, 0, 20));
  LifeSpawner* s = spawner(5, 3);
  frames(10);
  eng::SceneObject* lost = people()[1];
  lost->getComponent<CivilianHealth>()->DealDamage(50);
  EXPECT_EQ(s->TrafficLoss, -1);  // as the design has it: back below where it was
  ASSERT_EQ(s->PoolContainerList.size(), 1u);
  EXPECT_EQ(s->PoolContainerList[0].get(), lost);
  frames(3);
  EXPECT_EQ(people().size(), 4u);  // a new copy beside the dead one
  int alive = 0;
  for (eng::SceneObject* p : people()) alive += p->getComponent<CivilianHealth>()->IsDead ? 0 : 1;
  EXPECT_EQ(alive, 3);
}

TEST_F(LifeSpawnerTest, AGroupOfOneLostIsRevivedAfterTheDelayOnAFreshWaypoint) {
  player(Vec3(0, 0, 20));
  LifeSpawner* s = spawner(4, 1);
  frames(5);
  ASSERT_EQ(people().size(), 1u);
  eng::SceneObject* lost = people()[0];
  lost->getComponent<CivilianHealth>()->Die();
  lost->setActive(false);
  EXPECT_EQ(s->TrafficLoss, 1);
  seconds(1.9);
  EXPECT_FALSE(lost->activeSelf());
  seconds(0.2);
  EXPECT_TRUE(eng::Log::contains("DesintationREASSIGNED"));
  EXPECT_TRUE(lost->activeSelf());
  EXPECT_FALSE(lost->getComponent<CivilianHealth>()->IsDead);  // reset by its Resetter
  EXPECT_EQ(lost->getComponent<CivilianHealth>()->Health, 10);
  EXPECT_EQ(standingOn().size(), 1u);
  EXPECT_EQ(s->TrafficLoss, 0);
  EXPECT_TRUE(s->PoolContainerList.empty());
  EXPECT_EQ(people().size(), 1u);
}

}  // namespace
}  // namespace ai_testing
