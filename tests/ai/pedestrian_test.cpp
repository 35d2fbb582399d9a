// Waypoint pedestrians: their mind (HumanAI), their touch (CharacterHitDetector) and their health.
#include "ai/character_hit_detector.h"
#include "ai/civilian_health.h"
#include "ai/enemy_ai.h"
#include "ai/human_ai.h"
#include "ai/life_parent.h"
#include "ai/life_spawner.h"
#include "ai_fixture.h"
#include "core/resetter.h"
#include "platform/core/log.h"
#include "platform/media/animator.h"
#include "platform/media/mesh_renderer.h"
#include "platform/nav/nav_mesh_agent.h"

namespace ai_testing {
namespace {

class PedestrianTest : public AiTest {
 protected:
  // A pedestrian as the template builds one, walking north from the middle of a chain of five
  // waypoints 10 m apart: body (kinematic, no gravity, a box trigger; the gunman's range sphere
  // and agent off), controller, navigator, health, hit detector, animator; its mind on a child
  // with its front and back faces; a model, a death doll, a cross-hair and a gun.
  eng::SceneObject* pedestrian(bool hostile = false) {
    wps = chain({Vec3(0, 0, -20), Vec3(0, 0, -10), Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(0, 0, 20)});
    eng::SceneObject* o = inactive("Pedestrian");
    o->setTag("NPC");
    auto* body = o->addComponent<eng::Rigidbody>();
    body->setUseGravity(false);
    auto* box = o->addComponent<eng::BoxCollider>();
    box->setIsTrigger(true);
    box->setSize(Vec3(0.8f, 1.8f, 0.8f));
    box->setCenter(Vec3(0, 0.9f, 0));
    auto* range = o->addComponent<eng::SphereCollider>();
    range->setIsTrigger(true);
    range->setRadius(12);
    range->setEnabled(false);
    o->addComponent<eng::NavMeshAgent>()->setEnabled(false);
    auto* c = o->addComponent<CharacterNavigationController>();
    c->MovementSpeed = 2;
    c->StartingSpeed = 2;
    c->StopDistance = 0.3f;
    c->RotationSpeed = 3600;
    auto* nav = o->addComponent<WayPointNavigator>();
    nav->CurrentWayPoint = wps[3];
    o->addComponent<Resetter>();
    auto* anim = o->addComponent<eng::Animator>();
    anim->states = {eng::AnimatorStateDef{"Walk", "", 1, true, 1}};
    auto* health = o->addComponent<CivilianHealth>();
    detector = o->addComponent<CharacterHitDetector>();
    gunman = o->addComponent<EnemyAI>();
    gunman->setEnabled(false);
    gunman->Gun = e.createObject("Gun", o);
    gunman->Gun->setActive(false);
    eng::SceneObject* mindObject = e.createObject("AI", o);
    mind = mindObject->addComponent<HumanAI>();
    mind->StoppingDistance = 4;
    mind->HostileBehaviour = hostile;
    mind->FrontFace = at("Front", Vec3(0, 1, 0.3f), o);
    mind->BackFace = at("Back", Vec3(0, 1, -0.3f), o);
    mind->CrossHair = e.createObject("CrossHair", o);
    mind->CrossHair->setActive(false);
    detector->AI = mind;
    health->Intelligence = mind;
    eng::SceneObject* model = e.createObject("Model", o);
    health->CharacterRenderer = model->addComponent<eng::MeshRenderer>();
    health->DeathDoll = e.createObject("Death Doll", o);
    health->DeathDoll->setActive(false);
    o->setActive(true);
    frames(1);
    return o;
  }
  CivilianHealth* health(eng::SceneObject* o) { return o->getComponent<CivilianHealth>(); }
  int fired(const std::string& trigger) {
    return mind->object().parent()->getComponent<eng::Animator>()->triggerCount(trigger);
  }

  std::vector<WayPoint*> wps;
  HumanAI* mind = nullptr;
  CharacterHitDetector* detector = nullptr;
  EnemyAI* gunman = nullptr;
};

TEST_F(PedestrianTest, ThePlayerCloseByStopsItTenFramesThenItWalksAwayTenFramesBeforeLookingAgain) {
  eng::SceneObject* me = player(Vec3(50, 0, 0));
  eng::SceneObject* p = pedestrian();
  auto* nav = p->getComponent<WayPointNavigator>();
  auto* ctrl = p->getComponent<CharacterNavigationController>();
  // Standing in its way, 3 m ahead.
  me->transform().setPosition(p->transform().position() + Vec3(0, 0, 3));
  frames(1);
  EXPECT_TRUE(mind->Stop);
  EXPECT_TRUE(mind->Waiting);
  EXPECT_TRUE(ctrl->HurdleAhead);
  EXPECT_EQ(fired("Idle"), 1);
  frames(8);  // nine frames stopped
  EXPECT_FALSE(mind->Turn);
  EXPECT_EQ(nav->Direction, 0);
  frames(1);  // the tenth: it turns back, toward the waypoint it came from
  EXPECT_TRUE(mind->Turn);
  EXPECT_EQ(nav->Direction, 1);
  EXPECT_EQ(nav->CurrentWayPoint.get(), wps[2]);
  // It walks away for ten frames, whatever the player does, then looks again.
  const float z = p->transform().position().z;
  frames(10);
  EXPECT_FALSE(mind->Stop);
  EXPECT_FALSE(ctrl->HurdleAhead);
  EXPECT_LT(p->transform().position().z, z);
  EXPECT_FALSE(mind->Turn);
  me->transform().setPosition(p->transform().position() + Vec3(0, 0, -2));
  frames(1);
  EXPECT_TRUE(mind->Stop);  // still close: it stops again
}

TEST_F(PedestrianTest, ATouchFromBehindFallsItForwardFromTheFrontBackwardForATimeOfFrames) {
  struct Case {
    const char* name;
    float side;  // where the player comes from along its heading
    const char* fall;
    const char* logged;
  };
  for (const Case& c : {Case{"behind", -1, "FallFront", "ANIMATION CALLED"},
                        Case{"front", 1, "FallBack", "ANIMATION B CALLED"}}) {
    eng::Log::clear();
    eng::SceneObject* me = player(Vec3(50, 0, 0));
    eng::SceneObject* p = pedestrian();
    p->getComponent<CharacterNavigationController>()->KillPower();  // it stands for the touch
    const Vec3 here = p->transform().position();
    const Vec3 facing = p->transform().forward();
    me->transform().setPosition(here + facing * (c.side * 6));
    frames(1);
    me->transform().setPosition(here + facing * (c.side * 0.5f));
    frames(1);
    EXPECT_TRUE(mind->Hit) << c.name;
    EXPECT_EQ(fired(c.fall), 1) << c.name;
    EXPECT_TRUE(eng::Log::contains(c.logged)) << c.name;
    EXPECT_TRUE(detector->Once) << c.name;
    frames(CharacterHitDetector::kHitFrames - 2);
    EXPECT_TRUE(mind->Hit) << c.name;
    frames(2);
    EXPECT_FALSE(mind->Hit) << c.name;
    EXPECT_FALSE(detector->Once) << c.name;
    e.destroyImmediate(me);
    e.destroyImmediate(p);
    for (WayPoint* wp : wps) e.destroyImmediate(&wp->object());
  }
}

TEST_F(PedestrianTest, AHostileOneTouchedTurnsGunmanOnceAndNoMoreAfterItsNextActivation) {
  eng::SceneObject* me = player(Vec3(50, 0, 0));
  eng::SceneObject* p = pedestrian(true);
  p->getComponent<CharacterNavigationController>()->KillPower();
  me->transform().setPosition(p->transform().position() + Vec3(0, 0, 0.5f));
  frames(1);
  EXPECT_EQ(fired("FallFront") + fired("FallBack"), 0);  // no fall: it turns
  EXPECT_TRUE(mind->IsNowHostile);
  EXPECT_TRUE(mind->OnVengence);
  EXPECT_EQ(fired("AggressiveMode"), 1);
  EXPECT_FALSE(mind->object().activeSelf());
  EXPECT_FALSE(p->getComponent<CharacterNavigationController>()->enabled());
  EXPECT_FALSE(p->getComponent<WayPointNavigator>()->enabled());
  EXPECT_FALSE(detector->enabled());
  EXPECT_TRUE(gunman->enabled());
  EXPECT_TRUE(p->getComponent<eng::SphereCollider>()->enabled());
  EXPECT_FALSE(p->getComponent<eng::BoxCollider>()->enabled());
  EXPECT_TRUE(gunman->Gun->activeSelf());
  EXPECT_TRUE(mind->CrossHair->activeSelf());
  // The player is within its range: the gunman stands (its agent off) and shoots.
  frames(2);
  EXPECT_TRUE(gunman->Once);
  EXPECT_FALSE(p->getComponent<eng::NavMeshAgent>()->enabled());
  EXPECT_TRUE(p->getComponent<eng::Animator>()->getBool("Shooting"));
  // Killed and reset by the spawner: a pedestrian again, and no longer hostile.
  health(p)->DealDamage(200);
  EXPECT_FALSE(gunman->enabled());
  EXPECT_FALSE(gunman->Gun->activeSelf());
  EXPECT_FALSE(mind->CrossHair->activeSelf());
  p->getComponent<Resetter>()->ResetToOriginalState();
  EXPECT_TRUE(mind->object().activeSelf());
  EXPECT_TRUE(mind->enabled());
  EXPECT_FALSE(mind->HostileBehaviour);
  EXPECT_FALSE(mind->OnVengence);
  EXPECT_FALSE(mind->IsNowHostile);
  EXPECT_TRUE(p->getComponent<eng::BoxCollider>()->enabled());
  EXPECT_FALSE(p->getComponent<eng::SphereCollider>()->enabled());
}

TEST_F(PedestrianTest, ADeathIsToldOnceShowsTheDollAndAResetBringsThePedestrianBackWhole) {
  player(Vec3(50, 0, 0));
  eng::SceneObject* district = inactive("District");
  auto* spawner = district->addComponent<LifeSpawner>();
  spawner->NumberToSpawn = 3;
  district->setActive(true);
  eng::SceneObject* p = pedestrian();
  p->addComponent<LifeParent>()->MyParent = district;
  CivilianHealth* h = health(p);
  EXPECT_EQ(h->_Health, 100);
  h->DealDamage(60);
  EXPECT_FALSE(h->IsDead);
  h->DealDamage(60);
  h->Die();
  EXPECT_TRUE(h->IsDead);
  EXPECT_EQ(spawner->PoolContainerList.size(), 1u);
  EXPECT_TRUE(p->getComponent<eng::Rigidbody>()->isKinematic());
  EXPECT_FALSE(p->getComponent<CharacterNavigationController>()->enabled());
  EXPECT_FALSE(p->getComponent<WayPointNavigator>()->enabled());
  EXPECT_FALSE(p->getComponent<eng::Animator>()->enabled());
  EXPECT_FALSE(h->CharacterRenderer->object().activeSelf());
  EXPECT_TRUE(h->DeathDoll->activeSelf());
  // A dead pedestrian's mind does nothing, even with the player beside it.
  const Vec3 where = p->transform().position();
  frames(20);
  EXPECT_EQ(p->transform().position(), where);
  h->Reset();
  EXPECT_FALSE(h->IsDead);
  EXPECT_EQ(h->Health, 100);
  EXPECT_FALSE(p->getComponent<eng::Rigidbody>()->isKinematic());
  EXPECT_TRUE(p->getComponent<CharacterNavigationController>()->enabled());
  EXPECT_TRUE(p->getComponent<eng::Animator>()->enabled());
  EXPECT_EQ(p->getComponent<eng::Animator>()->triggerCount("Walk"), fired("Walk"));
  EXPECT_TRUE(h->CharacterRenderer->object().activeSelf());
  // The doll goes with the death it showed: a pedestrian walks on without its own corpse.
  EXPECT_FALSE(h->DeathDoll->activeSelf());
}

}  // namespace
}  // namespace ai_testing
