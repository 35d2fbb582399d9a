// Nav-mesh civilians: walking on the mesh, waiting for the player, the ragdoll and the getting up.
#include "ai/civilian_ai.h"
#include "ai/civilian_health.h"
#include "ai/rag_doll_resetter.h"
#include "ai_fixture.h"
#include "core/resetter.h"
#include "platform/core/log.h"
#include "platform/media/animator.h"
#include "platform/media/mesh_renderer.h"
#include "platform/nav/nav_mesh_agent.h"

namespace ai_testing {
namespace {

// Each test starts from walkable ground, builds one civilian through the factory below and steps
// the engine with frames() or seconds() before reading its public state. The tests drive it from
// outside: moving the player object, pushing a van into it, calling ToggleHit or DealDamage, or
// switching the ragdoll directly. The factory's numbers set the timings the tests rely on: speed
// 2, WakeUpTime 1 and StopDistance 0.5. A change to one of them means reworking the waits and
// tolerances further down.
class CivilianTest : public AiTest {
 protected:
  // The ground comes first, its mesh already built, so a civilian's agent has something to stand
  // on when it is activated.
  CivilianTest() { ground(); }
  // A civilian at `p` as the template builds one: a kinematic body, a sphere trigger round it and
  // a capsule, its agent, animator, mind and health; a model of three bones and a ragdoll of the
  // same three (or of `dollBones`).
  CivilianAI* civilian(const Vec3& p, int dollBones = 3) {
    // Kept inactive until everything is attached and set, so the components start with their final
    // values and with the model and ragdoll already linked.
    eng::SceneObject* o = inactive("Civilian");
    o->setTag("NPC");
    o->transform().setPosition(p);
    auto* body = o->addComponent<eng::Rigidbody>();
    body->setIsKinematic(true);
    body->setMass(70);
    auto* near = o->addComponent<eng::SphereCollider>();
    near->setIsTrigger(true);
    near->setRadius(2);
    auto* capsule = o->addComponent<eng::CapsuleCollider>();
    capsule->setCenter(Vec3(0, 0.9f, 0));
    capsule->setRadius(0.35f);
    capsule->setHeight(1.8f);
    auto* agent = o->addComponent<eng::NavMeshAgent>();
    agent->speed = 2;
    o->addComponent<eng::Animator>();
    o->addComponent<Resetter>();
    auto* mind = o->addComponent<CivilianAI>();
    mind->WakeUpTime = 1;
    mind->StopDistance = 0.5f;
    auto* health = o->addComponent<CivilianHealth>();
    eng::SceneObject* model = e.createObject("Model", o);
    health->CharacterRenderer = model->addComponent<eng::MeshRenderer>();
    for (int i = 0; i < 3; ++i)
      at("Bone" + std::to_string(i), p + Vec3(0, 0.5f * float(i), 0), model);
    eng::SceneObject* doll = e.createObject("RagDoll", o);
    doll->addComponent<RagDollResetter>();
    // These bones get no position, while the model's stand 0, 0.5 and 1 m above `p`, so a copied
    // pose shows as a change. A `dollBones` other than 3 makes the two counts differ.
    for (int i = 0; i < dollBones; ++i) e.createObject("Bone" + std::to_string(i), doll);
    doll->setActive(false);
    mind->CharacterModel = model;
    mind->RagDoll = doll;
    o->setActive(true);
    return mind;
  }
};

TEST_F(CivilianTest, ItWalksToItsDestinationOnTheMeshAndWaitsWhileThePlayerStandsBesideIt) {
  eng::SceneObject* me = player(Vec3(40, 0, 40));
  CivilianAI* c = civilian(Vec3(0, 0, 0));
  c->SetDestination(Vec3(0, 0, 20));
  seconds(2);
  EXPECT_FALSE(c->ReachedDestination);
  EXPECT_GT(c->transform().position().z, 2);
  // One metre to the side is inside the sphere trigger's radius of 2.
  me->transform().setPosition(c->transform().position() + Vec3(1, 0, 0));
  frames(2);
  EXPECT_TRUE(c->HurdleAhead);
  EXPECT_FALSE(c->AIAgent->enabled());
  EXPECT_EQ(c->AnimationController->triggerCount("Idle"), 1);
  const float z = c->transform().position().z;
  seconds(1);
  EXPECT_EQ(c->transform().position().z, z);
  me->transform().setPosition(Vec3(40, 0, 40));
  frames(2);
  EXPECT_FALSE(c->HurdleAhead);
  EXPECT_TRUE(c->AIAgent->enabled());
  // At speed 2 this allows 24 m, more than the whole 20 m route, so the part already walked need
  // not be known.
  seconds(12);
  EXPECT_TRUE(c->ReachedDestination);
  // The tolerance has to cover the StopDistance of 0.5, since it may halt that far short of the
  // target.
  EXPECT_NEAR(c->transform().position().z, 20, 0.6f);
}

TEST_F(CivilianTest, HitByThePlayersVehicleItFallsAsARagdollAndGetsUpOnceTheContactHasEnded) {
  CivilianAI* c = civilian(Vec3(0, 0, 0));
  frames(2);
  eng::SceneObject* van = playerVehicle(Vec3(0, 0, -8));
  auto* vanBody = van->getComponent<eng::Rigidbody>();
  vanBody->setVelocity(Vec3(0, 0, 6));
  // The van's front starts at z = -8 + 2.5 = -5.5 and the capsule's near side is at -0.35, so
  // about 5.15 m are covered at 6 m/s, a little under a second. The frame limit ends the loop if
  // no hit comes.
  for (int i = 0; i < 100 && !c->Hit; ++i) frames(1);
  ASSERT_TRUE(c->Hit);
  EXPECT_TRUE(eng::Log::contains("COLLISION DETECTED"));
  EXPECT_FALSE(c->CharacterModel->activeSelf());
  EXPECT_TRUE(c->RagDoll->activeSelf());
  EXPECT_FALSE(c->AIAgent->enabled());
  EXPECT_FALSE(c->object().getComponent<eng::Rigidbody>()->isKinematic());
  EXPECT_FALSE(c->object().getComponent<eng::SphereCollider>()->enabled());
  // The ragdoll took the character's pose, bone by bone.
  EXPECT_EQ(c->RagDoll->children()[2]->transform().position(),
            c->CharacterModel->children()[2]->transform().position());
  // The van keeps pushing: it stays down.
  for (int i = 0; i < 50; ++i) {
    // Set again each frame because the contact can slow the van, and the contact must last for the
    // whole loop.
    vanBody->setVelocity(Vec3(0, 0, 3));
    frames(1);
  }
  EXPECT_TRUE(c->StillCollision);
  EXPECT_TRUE(c->Hit);
  // The van backs off: a second later it stands again, where it lay, kinematic, walking.
  vanBody->setVelocity(Vec3(0, 0, -6));
  seconds(0.5);
  vanBody->setVelocity(Vec3(0));
  EXPECT_FALSE(c->StillCollision);
  // Just over the WakeUpTime of 1.
  seconds(1.1);
  EXPECT_FALSE(c->Hit);
  EXPECT_TRUE(c->CharacterModel->activeSelf());
  EXPECT_FALSE(c->RagDoll->activeSelf());
  EXPECT_TRUE(c->AIAgent->enabled());
  EXPECT_TRUE(c->object().getComponent<eng::Rigidbody>()->isKinematic());
  // The dot product of two unit vectors is the cosine of the angle between them, so 1e-3 allows a
  // tilt of about 2.5 degrees.
  EXPECT_NEAR(glm::dot(c->transform().up(), Vec3(0, 1, 0)), 1, 1e-3f);  // upright
  // One wake-up was pending, not one a frame: it is not stood up again where it lay.
  c->SetDestination(c->transform().position() + Vec3(0, 0, -10));
  const Vec3 stoodAt = c->transform().position();
  // Longer than WakeUpTime, so a second wake-up left pending would come due inside this wait.
  seconds(1.5);
  EXPECT_GT(glm::distance(c->transform().position(), stoodAt), 1);
  EXPECT_FALSE(c->isInvoking("GetUpFromHit"));
}

TEST_F(CivilianTest, ARagdollOfOtherBonesKeepsItsOwnPoseAndSaysSo) {
  CivilianAI* c = civilian(Vec3(0, 0, 0), 2);
  const Vec3 before = c->RagDoll->children()[1]->transform().position();
  // Called directly, with no vehicle and no frames between, so only the hit itself could have
  // moved the bones.
  c->ToggleHit();
  EXPECT_TRUE(
      eng::Log::contains("-RAGDOLL AND CHARACTER BONES NUMBER MISMATCH-", eng::LogLevel::Error));
  EXPECT_EQ(c->RagDoll->children()[1]->transform().position(), before);
  EXPECT_TRUE(c->Hit);
}

TEST_F(CivilianTest, TheDeadStayWhereTheyFellAndAResetOneStandsAndWalksAgain) {
  player(Vec3(40, 0, 40));
  CivilianAI* c = civilian(Vec3(0, 0, 0));
  c->SetDestination(Vec3(0, 0, 20));
  seconds(1);
  auto* h = c->object().getComponent<CivilianHealth>();
  h->DealDamage(150);
  EXPECT_TRUE(h->IsDead);
  const Vec3 where = c->transform().position();
  // Twice WakeUpTime, so a getting up like the one after a hit would show here.
  seconds(2);
  EXPECT_EQ(c->transform().position(), where);
  EXPECT_FALSE(c->AIAgent->enabled());
  EXPECT_FALSE(c->object().getComponent<eng::CapsuleCollider>()->enabled());  // no post to hit
  c->object().getComponent<Resetter>()->ResetToOriginalState();
  EXPECT_FALSE(h->IsDead);
  EXPECT_TRUE(c->enabled());
  EXPECT_TRUE(c->AIAgent->enabled());
  EXPECT_TRUE(c->object().getComponent<eng::Rigidbody>()->isKinematic());
  EXPECT_TRUE(c->object().getComponent<eng::CapsuleCollider>()->enabled());
  // No new destination is given after the reset: it heads for the one set at the start, and at
  // speed 2 has time for about 2 m.
  seconds(1);
  EXPECT_GT(c->transform().position().z, where.z + 1);
}

TEST_F(CivilianTest, AHiddenRagdollGoesBackUnderItsOwner) {
  CivilianAI* c = civilian(Vec3(0, 0, 0));
  // Shown first, since the factory leaves it inactive and the hiding below has to be a real change
  // of state.
  c->RagDoll->setActive(true);
  c->RagDoll->transform().setLocalPosition(Vec3(3, 0, 1));
  c->RagDoll->transform().setLocalEulerAngles(Vec3(90, 0, 0));
  c->RagDoll->setActive(false);
  EXPECT_EQ(c->RagDoll->transform().localPosition(), Vec3(0));
  // The quaternion's first number is w, so this is no rotation. The checks follow with no frame
  // between, so the pose must be restored during the deactivation itself.
  EXPECT_EQ(c->RagDoll->transform().localRotation(), eng::Quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace ai_testing
