/*
 * Runs a pedestrian through three conditions: walking, held and lying hit. Walking, onUpdate feeds
 * the agent; the trigger hooks hold and release it through HurdleAhead and the agent's switch. A
 * collision swaps the character for the ragdoll in ToggleHit, and onUpdate then waits for
 * StillCollision to clear before it schedules GetUpFromHit, which ends in standUp. While Hit is
 * set, a trigger exit does not restart the walk and a collision does not knock it down again.
 */
#include "ai/civilian_ai.h"

#include "ai/ai_player.h"
#include "base/show_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

void CivilianAI::describe(eng::TypeBuilder& t) {
  t.field("AnimationController", &CivilianAI::AnimationController)
      .field("StopDistance", &CivilianAI::StopDistance)
      .atLeast(0)
      .field("RotationSpeed", &CivilianAI::RotationSpeed)
      .field("AggressiveBehaviour", &CivilianAI::AggressiveBehaviour)
      .field("CharacterModel", &CivilianAI::CharacterModel)
      .field("RagDoll", &CivilianAI::RagDoll)
      .field("WakeUpTime", &CivilianAI::WakeUpTime)
      .atLeast(0)
      .state("AIAgent", &CivilianAI::AIAgent)
      .state("Destination", &CivilianAI::Destination)
      .state("ReachedDestination", &CivilianAI::ReachedDestination)
      .state("HurdleAhead", &CivilianAI::HurdleAhead)
      .state("StillCollision", &CivilianAI::StillCollision)
      .state("Hit", &CivilianAI::Hit)
      .op("SetDestination", &CivilianAI::SetDestination)
      .op("ToggleHit", &CivilianAI::ToggleHit)
      .op("GetUpFromHit", &CivilianAI::GetUpFromHit);
}

void CivilianAI::onCreate() {
  AIAgent = object().getComponent<eng::NavMeshAgent>();
  if (!AnimationController) AnimationController = object().getComponent<eng::Animator>();
}

void CivilianAI::SetDestination(eng::Vec3 d) {
  Destination = d;
  ReachedDestination = false;
}

void CivilianAI::trigger(const char* name) {
  if (eng::Animator* a = AnimationController.get()) a->setTrigger(name);
}

void CivilianAI::setAgent(bool on) {
  if (eng::NavMeshAgent* a = AIAgent.get()) a->setEnabled(on);
}

void CivilianAI::onUpdate() {
  const eng::Vec3 here = transform().position();
  if (here == Destination) {
    ReachedDestination = true;  // standing on it is arrived, as for the light controller
  } else if (!HurdleAhead) {
    eng::Vec3 flat = Destination - here;
    flat.y = 0;
    // Height is left out: a point 3 above and 0.5 away counts as 0.5, which is below the default 1
    // and so arrived. Exactly 1 still walks.
    if (glm::length(flat) >= StopDistance) {
      ReachedDestination = false;
      // Knocked down, the agent is off: it takes the way up again when it stands.
      eng::NavMeshAgent* agent = AIAgent.get();
      if (agent && agent->isActiveAndEnabled()) agent->setDestination(Destination);
    } else {
      ReachedDestination = true;
    }
  }
  // One wake-up pending at a time: one asked every frame would keep standing it up where it lay
  // for WakeUpTime seconds after it got up.
  if (Hit && !StillCollision && !isInvoking("GetUpFromHit")) invoke("GetUpFromHit", WakeUpTime);
}

void CivilianAI::onTriggerEnter(eng::Collider& other) {
  if (!isPlayerCollider(other) || !near_.enter(other)) return;
  HurdleAhead = true;
  trigger("Idle");
  setAgent(false);
}

void CivilianAI::onTriggerExit(eng::Collider& other) {
  // leave runs first so the contact is dropped even while hit; a body lying down must not get its
  // agent back.
  if (!near_.leave(&other) || Hit) return;
  HurdleAhead = false;
  trigger("Walk");
  setAgent(true);
}

void CivilianAI::onCollisionEnter(const eng::Collision& c) {
  eng::Log::info("COLLISION DETECTED");
  if (c.collider && isPlayerCollider(*c.collider)) {
    StillCollision = true;
    if (!Hit) ToggleHit();
  }
}

void CivilianAI::onCollisionStay(const eng::Collision& c) {
  // With two of the player's colliders touching, the exit of one clears the flag; the stay of the
  // other sets it again.
  if (c.collider && isPlayerCollider(*c.collider)) StillCollision = true;
}

void CivilianAI::onCollisionExit(const eng::Collision& c) {
  if (c.collider && isPlayerCollider(*c.collider)) StillCollision = false;
}

void CivilianAI::CopyTransformData(const eng::SceneObject& source, eng::SceneObject& destination,
                                   const eng::Vec3& /*velocity*/) {
  const auto& from = source.children();
  const auto& to = destination.children();
  // Bones are paired by index, so both objects must keep their children in the same order; only
  // the count is checked. World poses are used, so the two may have different parents.
  if (from.size() != to.size()) {
    eng::Log::error("-RAGDOLL AND CHARACTER BONES NUMBER MISMATCH-");
    return;
  }
  for (size_t i = 0; i < from.size(); ++i)
    to[i]->transform().setPositionAndRotation(from[i]->transform().position(),
                                              from[i]->transform().rotation());
}

void CivilianAI::setColliders(bool on) {
  if (auto* s = object().getComponent<eng::SphereCollider>()) s->setEnabled(on);
  if (auto* c = object().getComponent<eng::CapsuleCollider>()) c->setEnabled(on);
}

void CivilianAI::ToggleHit() {
  eng::SceneObject* model = CharacterModel.get();
  eng::SceneObject* doll = RagDoll.get();
  // Posed before it is shown, so the ragdoll appears in the place and pose of the character.
  if (model && doll) CopyTransformData(*model, *doll, eng::Vec3(0));
  if (auto* s = object().getComponent<eng::SphereCollider>()) s->setEnabled(false);
  if (auto* body = object().getComponent<eng::Rigidbody>()) body->setIsKinematic(false);
  setAgent(false);
  showObject(model, false);
  showObject(doll, true);
  // With the sphere off no exit can be counted on, so the contacts are forgotten here; after
  // getting up, the next one counts as the first.
  near_.clear();
  Hit = true;
}

void CivilianAI::GetUpFromHit() {
  // A touch may have come back during the wait. With WakeUpTime 3, a call due at 3 s that finds
  // contact does nothing; contact ending at 5 s gives a new call at 8 s.
  if (StillCollision) return;
  standUp();
}

void CivilianAI::standUp() {
  eng::SceneObject* doll = RagDoll.get();
  showObject(doll, false);
  eng::Transform& tr = transform();
  const eng::Vec3 at = doll ? doll->transform().position() : tr.position();
  // Back on its feet, facing the way it lay: only the heading of where it fell is kept.
  eng::Vec3 facing = tr.forward();
  facing.y = 0;
  // A forward of (0, 0.8, 0.6) flattens to (0, 0, 0.6) and gives a heading along +z; one pointing
  // straight up leaves nothing to normalize, so no rotation is used.
  const eng::Quat upright = glm::length(facing) > 1e-4f ? eng::lookRotation(glm::normalize(facing))
                                                        : eng::Quat(1, 0, 0, 0);
  // Kinematic first, so that physics no longer drives the body when it is placed.
  if (auto* body = object().getComponent<eng::Rigidbody>()) body->setIsKinematic(true);
  tr.setPositionAndRotation(at, upright);  // the agent puts its feet back on the mesh
  setColliders(true);
  setAgent(true);
  showObject(CharacterModel.get(), true);
  if (eng::Animator* a = AnimationController.get()) a->setEnabled(true);
  HurdleAhead = false;
  StillCollision = false;
  Hit = false;
}
