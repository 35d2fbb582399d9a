/*
 * Runs a gunman's death and its return to the pool. Damage lowers Health until Die switches the
 * living parts off through setAlive, shows the doll and effect, and schedules Reset, which calls
 * setAlive the other way and switches the object off. Dead holds from Die until Reset, so further
 * hits in between do not schedule another one.
 */
#include "ai/enemy_health.h"

#include "ai/enemy_ai.h"
#include "base/show_object.h"
#include "platform/core/engine.h"
#include "platform/media/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

void EnemyHealth::describe(eng::TypeBuilder& t) {
  t.field("Health", &EnemyHealth::Health)
      .field("LifeValue", &EnemyHealth::LifeValue)
      .field("DeathDoll", &EnemyHealth::DeathDoll)
      .field("DeathEffect", &EnemyHealth::DeathEffect)
      .field("CharacterMeshes", &EnemyHealth::CharacterMeshes)
      .field("EnemyArtificialIntelligence", &EnemyHealth::EnemyArtificialIntelligence)
      .field("DeathPoints", &EnemyHealth::DeathPoints)
      .field("PoolableEnemy", &EnemyHealth::PoolableEnemy)
      .field("PoliceEnemy", &EnemyHealth::PoliceEnemy)
      .field("QuestEnemy", &EnemyHealth::QuestEnemy)
      .field("PoliceRobotEnemy", &EnemyHealth::PoliceRobotEnemy)
      .field("MobsterEnemy", &EnemyHealth::MobsterEnemy)
      .field("EnemyRangeSphere", &EnemyHealth::EnemyRangeSphere)
      .state("_Health", &EnemyHealth::_Health)
      .state("Dead", &EnemyHealth::Dead)
      .state("Hit", &EnemyHealth::Hit)
      .op("DealDamage", &EnemyHealth::DealDamage)
      .op("Die", &EnemyHealth::Die)
      .op("Reset", &EnemyHealth::Reset)
      .op("OnHit", &EnemyHealth::OnHit);
}

// Taken at the first update rather than at creation, so a Health set in between counts as the full
// value that Reset restores.
void EnemyHealth::onStart() {
  _Health = Health;
}

void EnemyHealth::DealDamage(int damage) {
  Health -= damage;
  if (Health <= 0) Die();
}

// EnemyAI is not switched here; with the agent off, its onUpdate returns early and the chase ends.
// The body is kinematic exactly when the enemy is not alive, hence the inverted flag.
void EnemyHealth::setAlive(bool on) {
  eng::SceneObject& o = object();
  if (auto* a = o.getComponent<eng::Animator>()) a->setEnabled(on);
  if (eng::SceneObject* range = EnemyRangeSphere.get())
    if (auto* s = range->getComponent<eng::SphereCollider>()) s->setEnabled(on);
  if (auto* a = o.getComponent<eng::NavMeshAgent>()) a->setEnabled(on);
  if (auto* c = o.getComponent<eng::CapsuleCollider>()) c->setEnabled(on);
  if (auto* body = o.getComponent<eng::Rigidbody>()) body->setIsKinematic(!on);
  for (const eng::Ref<eng::Renderer>& r : CharacterMeshes)
    if (eng::Renderer* mesh = r.get()) mesh->setEnabled(on);
}

void EnemyHealth::Die() {
  if (Dead) return;
  if (eng::SceneObject* fx = DeathEffect.get())
    fx->transform().setPositionAndRotation(transform().position(), transform().rotation());
  setAlive(false);
  // With the animator off, the shooting animation's event can no longer be relied on to hide the
  // muzzle and line, so it is done here.
  if (EnemyAI* gunman = EnemyArtificialIntelligence.get()) {
    showObject(gunman->GunMuzzle, false);
    showObject(gunman->TargetLine.get(), false);
    showObject(gunman->Gun, false);
  }
  showObject(DeathDoll, true);
  showObject(DeathEffect, true);
  // The destroy at 3 s falls before the Reset at 3.1 s, so an enemy that is not pooled is gone
  // before it could be revived. Keep kResetAfter above kDestroyAfter.
  if (!PoolableEnemy) engine().destroy(&object(), kDestroyAfter);
  invoke("Reset", kResetAfter);
  Dead = true;
}

void EnemyHealth::Reset() {
  setAlive(true);
  if (EnemyAI* gunman = EnemyArtificialIntelligence.get()) showObject(gunman->Gun, true);
  showObject(DeathDoll, false);
  showObject(DeathEffect, false);
  Health = _Health;
  Dead = false;
  // A quest's mobster, or a pooled enemy of another kind, keeps PatrolMode and Hit as they were.
  if (PoolableEnemy && MobsterEnemy && !QuestEnemy) {
    if (EnemyAI* gunman = EnemyArtificialIntelligence.get()) gunman->PatrolMode = true;
    Hit = false;
  }
  object().setActive(false);
}
