// The small pieces: trees knocked down and put back, bodies dropped by an arrival, a runner after
// its chase point, damage from being run into.
#include <cmath>

#include "ai/active_rb_on_enter.h"
#include "ai/chase_player.h"
#include "ai/civilian_health.h"
#include "ai/impact_damage.h"
#include "ai/tree_physics.h"
#include "ai_fixture.h"
#include "platform/media/mesh_renderer.h"
#include "platform/nav/nav_mesh_agent.h"

namespace ai_testing {
namespace {

// Exercises four small components in simulated physics, using the plain fixture with no helpers of
// its own. Objects are mostly assembled inactive and then switched on, a van or the player is
// moved into place, and frames are stepped until the effect shows. Waits and distances are picked
// on both sides of a limit, so a check covers the moment before a change as well as after it.
class PropsTest : public AiTest {};

TEST_F(PropsTest, AKnockedTreeVanishesAfterThreeSecondsAndStandsAgainOnceThePlayerIsFarAway) {
  eng::SceneObject* tree = inactive("Tree");
  tree->transform().setPosition(Vec3(0, 2, 0));
  auto* body = tree->addComponent<eng::Rigidbody>();
  // No ground is laid in this test, so gravity stays off to keep the tree standing; its 4 m box
  // centred at y = 2 reaches down to y = 0.
  body->setUseGravity(false);
  tree->addComponent<eng::BoxCollider>()->setSize(Vec3(0.6f, 4, 0.6f));
  auto* mesh = tree->addComponent<eng::MeshRenderer>();
  auto* t = tree->addComponent<TreePhysics>();
  tree->setActive(true);
  EXPECT_TRUE(body->isSleeping());
  frames(1);
  eng::SceneObject* van = playerVehicle(Vec3(0, 1, -6));
  van->getComponent<eng::Rigidbody>()->setVelocity(Vec3(0, 0, 8));
  // Stops at the frame of the knock, so the waits below are timed from it; the cap of 60 ends the
  // loop if the van misses.
  for (int i = 0; i < 60 && !t->Once; ++i) frames(1);
  ASSERT_TRUE(t->Once);
  // 2.9 s and then 0.2 s more straddle the three-second delay.
  seconds(2.9);
  EXPECT_TRUE(mesh->enabled());
  seconds(0.2);
  EXPECT_TRUE(t->Hit);
  EXPECT_FALSE(mesh->enabled());
  EXPECT_FALSE(tree->getComponent<eng::BoxCollider>()->enabled());
  // Stopped first, so the van does not keep driving away from where it is put.
  van->getComponent<eng::Rigidbody>()->setVelocity(Vec3(0));
  van->transform().setPosition(Vec3(0, 1, 50));  // near: it stays away
  frames(2);
  EXPECT_TRUE(t->Hit);
  // The return distance lies somewhere between the 50 m tried above and these 120 m.
  van->transform().setPosition(Vec3(0, 1, 120));
  frames(2);
  EXPECT_FALSE(t->Hit);
  EXPECT_FALSE(t->Once);
  EXPECT_TRUE(mesh->enabled());
  // Exact equality holds because the saved pose is written back, not reached by simulation.
  EXPECT_EQ(tree->transform().position(), Vec3(0, 2, 0));
  EXPECT_EQ(tree->transform().rotation(), eng::Quat(1, 0, 0, 0));
  EXPECT_TRUE(body->isSleeping());
}

TEST_F(PropsTest, BodiesDropWhenSomethingOfTheirTagComesIn) {
  eng::SceneObject* zone = inactive("Zone");
  auto* trigger = zone->addComponent<eng::BoxCollider>();
  trigger->setIsTrigger(true);
  trigger->setSize(Vec3(4));
  std::vector<eng::Rigidbody*> crates;
  for (int i = 0; i < 2; ++i) {
    // The crates hang at x = 10 and 12, outside the zone, which reaches 2 m from its centre, so
    // they cannot set it off themselves.
    eng::SceneObject* c = at("Crate", Vec3(10.0f + 2 * float(i), 5, 0));
    auto* b = c->addComponent<eng::Rigidbody>();
    b->setUseGravity(false);
    c->addComponent<eng::BoxCollider>();
    crates.push_back(b);
  }
  auto* drop = zone->addComponent<ActiveRbOnEnter>();
  drop->rigidbody = {crates[0], crates[1]};
  drop->tag = "Vehicle";
  zone->setActive(true);
  eng::SceneObject* walker = player(Vec3(0, 0, 0));  // tagged "Player": not the tag
  frames(2);
  EXPECT_FALSE(crates[0]->useGravity());
  // Moved out so that the van is the one thing entering when the crates drop.
  walker->transform().setPosition(Vec3(30, 0, 0));
  playerVehicle(Vec3(0, -1, 0));
  frames(2);
  EXPECT_TRUE(crates[0]->useGravity());
  EXPECT_TRUE(crates[1]->useGravity());
}

TEST_F(PropsTest, ARunnerFollowsTheChasePoint) {
  ground();
  eng::SceneObject* mark = at("Mark", Vec3(0, 0, 20));
  mark->setTag("ChasePoint");
  eng::SceneObject* runner = at("Runner", Vec3(0, 0, 0));
  runner->addComponent<eng::NavMeshAgent>()->speed = 4;
  auto* chase = runner->addComponent<ChasePlayer>();
  frames(1);
  // Nothing assigns the target here: the runner finds it by its ChasePoint tag.
  EXPECT_EQ(chase->player.get(), mark);
  seconds(2);
  EXPECT_GT(runner->transform().position().z, 4);
  mark->transform().setPosition(Vec3(20, 0, 0));
  // From about z = 8 the moved mark is some 21.5 m off, 5.4 s at speed 4, so the runner must pick
  // up the new position promptly.
  seconds(6);
  EXPECT_LT(glm::distance(runner->transform().position(), Vec3(20, 0, 0)), 1);
}

TEST_F(PropsTest, BeingRunIntoHurtsByTheImpactSpeedAndABumpDoesNothing) {
  struct Case {
    const char* name;
    float speed;
    bool hurt;
  };
  for (const Case& c : {Case{"bump", 2, false}, Case{"hit", 10, true}}) {
    eng::SceneObject* man = inactive("Man");
    man->transform().setPosition(Vec3(0, 0, 0));
    // Kinematic, so the collision does not push the man away.
    man->addComponent<eng::Rigidbody>()->setIsKinematic(true);
    man->addComponent<eng::CapsuleCollider>()->setCenter(Vec3(0, 1, 0));
    auto* health = man->addComponent<CivilianHealth>();
    auto* impact = man->addComponent<ImpactDamage>();
    man->setActive(true);
    eng::SceneObject* van = playerVehicle(Vec3(0, 0, -4));
    van->getComponent<eng::Rigidbody>()->setVelocity(Vec3(0, 0, c.speed));
    // A speed of 0 stands for no impact yet, so the loop ends at the first contact or after 100
    // frames.
    for (int i = 0; i < 100 && impact->lastImpactSpeed == 0; ++i) frames(1);
    EXPECT_NEAR(impact->lastImpactSpeed, c.speed, 0.3f) << c.name;
    EXPECT_EQ(health->Health < 100, c.hurt) << c.name;
    if (c.hurt) {
      // Damage is ten per m/s, rounded, and worked out from the measured speed because that may
      // differ from c.speed by up to 0.3: 9.8 gives 98 and leaves 2.
      EXPECT_EQ(health->Health, 100 - int(std::lround(impact->lastImpactSpeed * 10))) << c.name;
    }
    // Both go, so the next case's van meets a fresh man and nothing left over.
    e.destroyImmediate(man);
    e.destroyImmediate(van);
  }
}

}  // namespace
}  // namespace ai_testing
