// Gunmen: the chase, the stand-off and its shots, the player's health, the death and the pool.
#include "ai/enemy_ai.h"
#include "ai/enemy_health.h"
#include "ai/kill_goal.h"
#include "ai/player_health.h"
#include "ai_fixture.h"
#include "base/game_events.h"
#include "platform/core/log.h"
#include "platform/media/animator.h"
#include "platform/media/line_renderer.h"
#include "platform/media/mesh_renderer.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/ui/image.h"

namespace ai_testing {
namespace {

// Drives gunmen built in code through simulated seconds and frames, and checks how their AI, their
// health, the player's health and a kill goal act on one another. A test places the player, then a
// gunman through enemy(), whose range sphere decides between chasing on the nav agent and standing
// to shoot. Events of the looping Shoot state set off the shots that lower PlayerHealth. Damage
// dealt straight to EnemyHealth starts the death, after which the gunman is destroyed, or reset
// and switched off. The expected numbers follow from the clip length, damage and range set in
// enemy(), so changing those shifts them.
class EnemyTest : public AiTest {
 protected:
  EnemyTest() { ground(); }
  // A gunman at `p` as the template builds one: agent, body and capsule, a range sphere of
  // `range` on a child, an animator whose "Shoot" state (a 0.5 s loop, on while "Shooting")
  // flashes the muzzle at its middle, the gun with its muzzle and bullet spawner, the shot's line,
  // meshes, a death doll and effect.
  EnemyHealth* enemy(const Vec3& p, float range = 10,
                     const std::function<void(EnemyHealth&)>& set = {}) {
    // Built inactive so that every reference below is wired before the components come alive at
    // the end.
    eng::SceneObject* o = inactive("Gunman");
    o->setTag("Enemy");
    o->transform().setPosition(p);
    auto* body = o->addComponent<eng::Rigidbody>();
    body->setMass(80);
    body->setConstraints(eng::RigidbodyConstraints::FreezeRotation);
    auto* capsule = o->addComponent<eng::CapsuleCollider>();
    capsule->setCenter(Vec3(0, 1, 0));
    capsule->setRadius(0.35f);
    o->addComponent<eng::NavMeshAgent>()->speed = 3;
    auto* anim = o->addComponent<eng::Animator>();
    anim->states = {eng::AnimatorStateDef{"Run", "", 1, true, 1},
                    eng::AnimatorStateDef{"Shoot", "", 0.5f, true, 1}};
    // One bool drives both ways: Shooting true enters Shoot, and false leaves it for Run.
    anim->transitions = {eng::AnimatorTransitionDef{"", "Shoot", "", "Shooting", true, -1},
                         eng::AnimatorTransitionDef{"Shoot", "Run", "", "Shooting", false, -1}};
    // Event times are fractions of the clip: 0.5 of 0.5 s turns the muzzle on at 0.25 s, 0.9 turns
    // it off at 0.45 s, before the loop starts over. The off event lets the next pass flash again.
    anim->events = {{"Shoot", 0.5f, "ActivateGunMuzzle"}, {"Shoot", 0.9f, "DeactivateGunMuzzle"}};
    auto* ai = o->addComponent<EnemyAI>();
    auto* health = o->addComponent<EnemyHealth>();
    eng::SceneObject* sphere = e.createObject("Range", o);
    auto* trigger = sphere->addComponent<eng::SphereCollider>();
    trigger->setIsTrigger(true);
    trigger->setRadius(range);
    eng::SceneObject* gun = at("Gun", p + Vec3(0.3f, 1.2f, 0.3f), o);
    ai->Gun = gun;
    ai->GunMuzzle = e.createObject("Muzzle", gun);
    ai->GunMuzzle->setActive(false);
    ai->GunBulletSpawner = e.createObject("Spawner", gun);
    ai->GunHit = e.createTemplate("GunHit");
    ai->TargetLine = at("Shot", p + Vec3(0.3f, 1.2f, 0.3f), o)->addComponent<eng::LineRenderer>();
    ai->TargetLine->object().setActive(false);
    // Four hits empty the player's 100: 75, 50, 25, 0.
    ai->ShootDamage = 25;
    health->EnemyArtificialIntelligence = ai;
    health->EnemyRangeSphere = sphere;
    health->CharacterMeshes = {e.createObject("Mesh", o)->addComponent<eng::MeshRenderer>()};
    health->DeathDoll = e.createObject("Death Doll", o);
    health->DeathDoll->setActive(false);
    // Unlike the doll, the effect is no child of the gunman, so it does not follow him and has to
    // be moved to where he dies.
    health->DeathEffect = e.createObject("Death Effect");
    health->DeathEffect->setActive(false);
    // Overrides go in before activation, so that the values a reset later restores, such as
    // Health, are the ones the test chose.
    if (set) set(*health);
    o->setActive(true);
    return health;
  }
  PlayerHealth* playerHealth() {
    eng::SceneObject* hud = inactive("Health");
    auto* h = hud->addComponent<PlayerHealth>();
    h->healthBar = e.createObject("Bar", hud)->addComponent<eng::Image>();
    hud->setActive(true);
    return h;
  }
  // Counts the spark copies by name. Two shots are expected to give 2, so the GunHit template
  // itself must not appear among the objects and copies must keep its exact name.
  int sparks() {
    int n = 0;
    for (eng::SceneObject* o : e.allObjects())
      if (o->name() == "GunHit") ++n;
    return n;
  }
};

TEST_F(EnemyTest, ItChasesThePlayerStandsToShootInRangeAndChasesAgainWhenHeRuns) {
  eng::SceneObject* me = player(Vec3(0, 0, 30));
  // Range 8 and speed 3 leave 22 m to run, about 7.3 s, so the nine seconds before the stand-off
  // checks leave some slack for getting up to speed.
  EnemyHealth* h = enemy(Vec3(0, 0, 0), 8);
  EnemyAI* ai = h->EnemyArtificialIntelligence.get();
  seconds(1);
  EXPECT_GT(h->transform().position().z, 1);  // running at the player
  EXPECT_FALSE(ai->Once);
  seconds(8);  // within range: it stops and shoots
  EXPECT_TRUE(ai->Once);
  EXPECT_FALSE(ai->AI->enabled());
  EXPECT_TRUE(h->object().getComponent<eng::Animator>()->getBool("Shooting"));
  const Vec3 standing = h->transform().position();
  // The range of 8 plus half a metre of slack for the step in which the sphere meets the player.
  EXPECT_LT(glm::distance(standing, me->transform().position()), 8.5f);
  // It faces the player, level.
  const Vec3 facing = h->transform().forward();
  EXPECT_NEAR(facing.y, 0, 1e-4f);
  // A dot product above 0.99 means within about 8 degrees of the player.
  EXPECT_GT(glm::dot(facing, glm::normalize(me->transform().position() - standing)), 0.99f);
  // The player runs off: it chases again.
  me->transform().setPosition(Vec3(0, 0, -40));
  // From z = -40 the player is far outside the sphere, and two frames are enough for the exit to
  // be noticed and the agent switched back on.
  frames(2);
  EXPECT_FALSE(ai->Once);
  EXPECT_TRUE(ai->OnceTriggerExit);
  EXPECT_TRUE(ai->AI->enabled());
  EXPECT_FALSE(h->object().getComponent<eng::Animator>()->getBool("Shooting"));
  seconds(1);
  EXPECT_LT(h->transform().position().z, standing.z - 1);
}

TEST_F(EnemyTest, EachMuzzleFlashFiresOneRayAndHitsOnTheLineOfFireTakeThePlayersHealth) {
  PlayerHealth* health = playerHealth();
  // 6 m is inside the range of 10 from the start, so no chase delays the first shot.
  eng::SceneObject* me = player(Vec3(0, 0, 6));
  enemy(Vec3(0, 0, 0), 10);
  // The shooting loop (0.5 s) flashes at its middle: at 0.27 s and 0.77 s from the start, each
  // a hit of 25 of the player's 100.
  seconds(1);
  EXPECT_TRUE(eng::Log::contains("Player Found"));
  EXPECT_EQ(health->Health, 50);
  EXPECT_EQ(sparks(), 2);
  // The bar shows the share left: 50 of 100 is 0.5.
  EXPECT_NEAR(health->healthBar->fillAmount(), 0.5f, 1e-6f);
  // Beside the gun's line of fire, still in range: it turns to face the player and hits again.
  me->transform().setPosition(Vec3(4, 0, 4));
  // One more loop holds one more flash, at about 1.27 s, taking 50 down to 25. The player is now
  // some 5.7 m away, within 10.
  seconds(0.5);
  EXPECT_EQ(health->Health, 25);
}

TEST_F(EnemyTest, ThePlayerShotDownFailsTheLevelOnceAndTakesNoMore) {
  gm->LevelFailedPanal = inactive("Level Failed");
  PlayerHealth* health = playerHealth();
  player(Vec3(0, 0, 6));
  enemy(Vec3(0, 0, 0), 10);
  // The fourth hit lands at about 1.77 s, so 2.2 s covers the fall and stops short of a fifth
  // flash at about 2.27 s.
  seconds(2.2);
  EXPECT_EQ(health->Health, 0);
  EXPECT_TRUE(health->isDown);
  EXPECT_TRUE(gm->isLevelFail);
  EXPECT_TRUE(gm->LevelFailedPanal->activeSelf());
  // Another second of shooting time would take health below zero if a downed player still lost
  // any.
  seconds(1);
  EXPECT_EQ(health->Health, 0);
}

TEST_F(EnemyTest, ANonPoolableEnemyIsGoneThreeSecondsAfterItDies) {
  player(Vec3(0, 0, 40));
  EnemyHealth* h = enemy(Vec3(0, 0, 0), 8, [](EnemyHealth& c) { c.PoolableEnemy = false; });
  // The raw pointer h dangles once the gunman is destroyed; this reference reads null instead, so
  // it is what the last check uses.
  eng::ObjectRef gunman(&h->object());
  frames(1);
  // Health is left at its default here: one blow of 60 must not kill, and 120 in total must.
  h->DealDamage(60);
  EXPECT_FALSE(h->Dead);
  h->DealDamage(60);
  EXPECT_TRUE(h->Dead);
  EXPECT_TRUE(h->DeathDoll->activeSelf());
  EXPECT_TRUE(h->DeathEffect->activeSelf());
  EXPECT_EQ(h->DeathEffect->transform().position(), h->transform().position());
  EXPECT_FALSE(h->CharacterMeshes[0]->enabled());
  EXPECT_FALSE(h->EnemyArtificialIntelligence->Gun->activeSelf());
  EXPECT_FALSE(h->object().getComponent<eng::NavMeshAgent>()->enabled());
  // Just past the three-second delay. Nothing may go through h after this.
  seconds(3.02);
  EXPECT_FALSE(gunman.get());
}

TEST_F(EnemyTest, APooledMobsterComesBackPatrollingAndStepsBackIntoItsPool) {
  // A mobster that is not a quest enemy should come back patrolling; the quest flag or being
  // police prevents it.
  struct Case {
    const char* name;
    bool mobster, quest, patrols;
  };
  for (const Case& c :
       {Case{"mobster", true, false, true}, Case{"quest mobster", true, true, false},
        Case{"police", false, false, false}}) {
    player(Vec3(0, 0, 40));
    EnemyHealth* h = enemy(Vec3(0, 0, 0), 8, [&](EnemyHealth& x) {
      x.MobsterEnemy = c.mobster;
      x.QuestEnemy = c.quest;
      x.PoliceEnemy = !c.mobster;
      x.Health = 50;
    });
    frames(1);
    // Damage equal to the whole health of 50 kills: reaching exactly zero counts as dead.
    h->DealDamage(50);
    // The two waits bracket the return: still active at 3.04 s, switched off by 3.14 s.
    seconds(3.04);
    EXPECT_TRUE(h->object().activeSelf()) << c.name;
    seconds(0.1);
    EXPECT_FALSE(h->object().activeSelf()) << c.name;  // back in the pool
    EXPECT_FALSE(h->Dead) << c.name;
    // The reset restores the 50 given before activation, not the class default.
    EXPECT_EQ(h->Health, 50) << c.name;
    EXPECT_TRUE(h->CharacterMeshes[0]->enabled()) << c.name;
    EXPECT_TRUE(h->EnemyArtificialIntelligence->Gun->activeSelf()) << c.name;
    EXPECT_FALSE(h->DeathDoll->activeSelf()) << c.name;
    EXPECT_EQ(h->EnemyArtificialIntelligence->PatrolMode, c.patrols) << c.name;
    e.destroyImmediate(&h->object());
  }
}

TEST_F(EnemyTest, APatrollingEnemyIgnoresThePlayer) {
  eng::SceneObject* me = player(Vec3(0, 0, 3));
  EnemyHealth* h = enemy(Vec3(0, 0, 0), 8);
  // Set before any frame runs, so the player standing 3 m away, well within 8, is never noticed
  // first.
  h->EnemyArtificialIntelligence->PatrolMode = true;
  seconds(1);
  EXPECT_FALSE(h->EnemyArtificialIntelligence->Once);
  EXPECT_NEAR(glm::distance(h->transform().position(), Vec3(0, 0, 0)), 0, 0.01f);
  (void)me;
}

TEST_F(EnemyTest, AKillGoalIsMetOnceEveryGunmanIsDownEvenOnesBackInTheirPool) {
  player(Vec3(0, 0, 60));
  std::vector<EnemyHealth*> crew = {enemy(Vec3(-5, 0, 0), 4), enemy(Vec3(5, 0, 0), 4)};
  eng::SceneObject* o = inactive("Goal");
  auto* goal = o->addComponent<KillGoal>();
  for (EnemyHealth* h : crew) goal->targets.emplace_back(h);
  o->setActive(true);
  int met = 0;
  // The handler writes to met by reference; met is declared earlier, so it outlives the
  // subscription.
  eng::Subscription sub = e.events().subscribe<PartGoalMet>([&met](const PartGoalMet&) { ++met; });
  frames(2);
  crew[0]->DealDamage(200);
  seconds(4);  // the first is reset and back in its pool before the second falls
  EXPECT_FALSE(crew[0]->object().activeSelf());
  // The first gunman has been reset by now, so the goal has to remember his death; counting who is
  // dead at this moment would give 0.
  EXPECT_EQ(goal->down, 1);
  EXPECT_EQ(met, 0);
  crew[1]->DealDamage(200);
  frames(1);
  EXPECT_TRUE(goal->met);
  EXPECT_EQ(met, 1);
  // Long enough for the second gunman to be reset too, which must not announce the goal again.
  seconds(4);
  EXPECT_EQ(met, 1);  // once
}

}  // namespace
}  // namespace ai_testing
