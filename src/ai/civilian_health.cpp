/*
 * Takes a civilian from damage to death and back to a walker that can be used again. Die and
 * DieFromExternalForce share dieQuietly, which switches the living parts off, and differ in the
 * substitute body they show. Reset switches the civilian on again and restores Health from the
 * copy onCreate made. IsDead links the two halves: it blocks a second death until Reset clears it,
 * and HumanAI reads it to stop acting.
 */
#include "ai/civilian_health.h"

#include "ai/character_hit_detector.h"
#include "ai/character_navigation_controller.h"
#include "ai/civilian_ai.h"
#include "ai/human_ai.h"
#include "ai/life_parent.h"
#include "ai/way_point_navigator.h"
#include "base/show_object.h"
#include "platform/core/scene_object.h"
#include "platform/media/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

void CivilianHealth::describe(eng::TypeBuilder& t) {
  t.field("Health", &CivilianHealth::Health)
      .field("LifeValue", &CivilianHealth::LifeValue)
      .field("CharacterRenderer", &CivilianHealth::CharacterRenderer)
      .field("DeathDoll", &CivilianHealth::DeathDoll)
      .field("BodyDouble", &CivilianHealth::BodyDouble)
      .field("IsFemale", &CivilianHealth::IsFemale)
      .field("Intelligence", &CivilianHealth::Intelligence)
      .state("_Health", &CivilianHealth::_Health)
      .state("IsDead", &CivilianHealth::IsDead)
      .op("DealDamage", &CivilianHealth::DealDamage)
      .op("Die", &CivilianHealth::Die)
      .op("Reset", &CivilianHealth::Reset)
      .op("OnHit", &CivilianHealth::OnHit);
}

void CivilianHealth::onCreate() {
  _Health = Health;
}

// With Health 100, two hits of 60 leave 40 and then -20, and the second calls Die. Later hits
// still lower Health, but IsDead stops a second death.
void CivilianHealth::DealDamage(int damage) {
  Health -= damage;
  if (Health <= 0) Die();
}

bool CivilianHealth::dieQuietly() {
  if (IsDead) return false;
  // Set before other components are called, so a nested call to either death path returns false
  // above and the loss is reported once per life.
  IsDead = true;
  // DeactivateAI leaves OnVengence set; Reset relies on that to know the pedestrian had turned
  // gunman.
  if (HumanAI* mind = Intelligence.get(); mind && mind->OnVengence) mind->DeactivateAI();
  LifeParent::reportLoss(object());
  eng::SceneObject& o = object();
  if (auto* body = o.getComponent<eng::Rigidbody>()) body->setIsKinematic(true);
  if (auto* c = o.getComponent<CharacterNavigationController>()) c->setEnabled(false);
  if (auto* h = o.getComponent<CharacterHitDetector>()) h->setEnabled(false);
  if (auto* a = o.getComponent<eng::Animator>()) a->setEnabled(false);
  if (auto* n = o.getComponent<WayPointNavigator>()) n->setEnabled(false);
  if (auto* c = o.getComponent<CivilianAI>()) {
    // A nav-mesh civilian's body is its capsule: the dead lie as their doll, not as a post the
    // traffic and the player's vehicle stop dead against.
    c->setEnabled(false);
    if (auto* capsule = o.getComponent<eng::CapsuleCollider>()) capsule->setEnabled(false);
    if (auto* sphere = o.getComponent<eng::SphereCollider>()) sphere->setEnabled(false);
  }
  if (auto* a = o.getComponent<eng::NavMeshAgent>()) a->setEnabled(false);
  showObject(CharacterRenderer.get(), false);
  return true;
}

void CivilianHealth::Die() {
  if (dieQuietly()) showObject(DeathDoll, true);
}

// The direction is not normalised: length 1 gives a force of 75000, length 0.5 gives 37500.
// Without a BodyDouble, or without a Rigidbody on its first child, the civilian still dies but
// nothing is pushed.
void CivilianHealth::DieFromExternalForce(const eng::Vec3& directionOfForce, float) {
  if (!dieQuietly()) return;
  eng::SceneObject* dbl = BodyDouble.get();
  showObject(dbl, true);
  if (dbl && !dbl->children().empty())
    if (auto* body = dbl->children().front()->getComponent<eng::Rigidbody>())
      body->addForce(directionOfForce * kBodyDoubleForce);
}

void CivilianHealth::Reset() {
  Health = _Health;
  eng::SceneObject& o = object();
  CivilianAI* civilian = o.getComponent<CivilianAI>();
  if (auto* body = o.getComponent<eng::Rigidbody>(); body && !civilian) body->setIsKinematic(false);
  if (auto* c = o.getComponent<CharacterNavigationController>()) c->setEnabled(true);
  HumanAI* mind = Intelligence.get();
  // Must come before the mind is enabled below: after a first turn HumanAI::onEnable clears
  // OnVengence, so this block would be skipped and the box trigger would stay off.
  if (mind && mind->OnVengence) {
    if (auto* s = o.getComponent<eng::SphereCollider>()) s->setEnabled(false);
    if (auto* b = o.getComponent<eng::BoxCollider>()) b->setEnabled(true);
    mind->OnVengence = false;
    mind->IsNowHostile = false;
  }
  if (auto* h = o.getComponent<CharacterHitDetector>()) {
    h->setEnabled(true);
    if (HumanAI* detected = h->AI.get()) showObject(detected, true);
  }
  // turnHostile switches off the mind as well as its object, so showing the object above is not
  // enough.
  if (mind) mind->setEnabled(true);
  if (auto* a = o.getComponent<eng::Animator>()) {
    // A trigger fired but not used up before death could still be pending and compete with the
    // walk, so these are cleared first and "Walk" is fired afterwards.
    for (const char* name : {"Idle", "Walk", "Kicked", "AggressiveMode", "FallFront", "FallBack"})
      a->resetTrigger(name);
    a->setTrigger("Walk");
    a->setBool("Shooting", false);
    a->setEnabled(true);
  }
  if (auto* n = o.getComponent<WayPointNavigator>()) n->setEnabled(true);
  if (civilian) {
    civilian->setEnabled(true);
    civilian->standUp();
  }
  showObject(CharacterRenderer.get(), true);
  showObject(DeathDoll, false);
  showObject(BodyDouble, false);
  IsDead = false;
}
