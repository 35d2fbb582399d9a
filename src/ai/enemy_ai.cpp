/*
 * Moves a gunman between chasing and shooting by switching its navigation agent. While the agent
 * is on, onUpdate sends it to the player; engage turns it off, which also makes onUpdate return
 * early, and onTriggerExit turns it on again. Shots pass through the Shoot flag: ActivateGunMuzzle
 * sets it, and CheckTarget, called from onTriggerStay, uses it up. PatrolMode makes the update and
 * trigger hooks ignore the player.
 */
#include "ai/enemy_ai.h"

#include "ai/ai_player.h"
#include "ai/player_health.h"
#include "base/show_object.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

void EnemyAI::describe(eng::TypeBuilder& t) {
  t.field("GunBulletSpawner", &EnemyAI::GunBulletSpawner)
      .field("GunMuzzle", &EnemyAI::GunMuzzle)
      .field("GunHit", &EnemyAI::GunHit)
      .field("TargetLine", &EnemyAI::TargetLine)
      .field("ShootDamage", &EnemyAI::ShootDamage)
      .atLeast(0)
      .field("Gun", &EnemyAI::Gun)
      .field("layerMask", &EnemyAI::layerMask)
      .field("PoliceEnemy", &EnemyAI::PoliceEnemy)
      .field("MobEnemy", &EnemyAI::MobEnemy)
      .field("PatrolMode", &EnemyAI::PatrolMode)
      .state("AI", &EnemyAI::AI)
      .state("Once", &EnemyAI::Once)
      .state("OnceTriggerExit", &EnemyAI::OnceTriggerExit)
      .state("OnceStayCalled", &EnemyAI::OnceStayCalled)
      .state("Shoot", &EnemyAI::Shoot)
      .state("hitPoint", &EnemyAI::hitPoint)
      .op("CheckTarget", &EnemyAI::CheckTarget)
      .op("ActivateGunMuzzle", &EnemyAI::ActivateGunMuzzle)
      .op("DeactivateGunMuzzle", &EnemyAI::DeactivateGunMuzzle);
}

void EnemyAI::onCreate() {
  AI = object().getComponent<eng::NavMeshAgent>();
  animator_ = object().getComponent<eng::Animator>();
}

void EnemyAI::setShooting(bool on) {
  if (eng::Animator* a = animator_.get()) a->setBool("Shooting", on);
}

void EnemyAI::onUpdate() {
  eng::NavMeshAgent* agent = AI.get();
  if (PatrolMode || !agent || !agent->isActiveAndEnabled()) return;
  const eng::SceneObject* player = aiPlayer();
  if (!player) return;
  // While the mesh is being built every agent waits; that is no fault of this one.
  if (engine().system<eng::NavMesh>().state() != eng::NavMeshState::Ready) return;
  // The mesh test comes first, so an agent off the mesh is not given a destination. A run of
  // failures logs one error, and the next success allows a new one.
  const bool sent = agent->isOnNavMesh() && agent->setDestination(player->transform().position());
  if (sent) {
    offMeshLogged_ = false;
  } else if (!offMeshLogged_) {
    eng::Log::error("NOT ON NAVMESH");
    offMeshLogged_ = true;
  }
}

void EnemyAI::engage() {
  if (eng::NavMeshAgent* agent = AI.get()) agent->setEnabled(false);
  Once = true;
  setShooting(true);
}

void EnemyAI::onTriggerEnter(eng::Collider& other) {
  if (PatrolMode || !isPlayerCollider(other) || !inRange_.enter(other)) return;
  if (!Once) engage();
}

void EnemyAI::onTriggerStay(eng::Collider& other) {
  if (PatrolMode || !isPlayerCollider(other)) return;
  const eng::Vec3 here = transform().position();
  eng::Vec3 to = other.bodyObject().transform().position() - here;
  // Dropping the height keeps the enemy upright. From (0,0,0), a player at (3,1,4) gives (3,0,4),
  // length 5, direction (0.6,0,0.8). The length test below skips a player straight above or below,
  // where normalising would divide by zero.
  to.y = 0;
  if (glm::length(to) > 1e-4f) transform().setRotation(eng::lookRotation(glm::normalize(to)));
  CheckTarget();
  // onTriggerExit leaves this flag set and onDisable clears it, so when the player comes back into
  // range it is onTriggerEnter that engages.
  if (!OnceStayCalled) {
    engage();
    OnceStayCalled = true;
  }
}

void EnemyAI::onTriggerExit(eng::Collider& other) {
  if (PatrolMode || !inRange_.leave(&other)) return;
  // The enemy is already chasing after an earlier exit, so there is nothing to undo.
  if (!Once && OnceTriggerExit) return;
  if (eng::NavMeshAgent* agent = AI.get()) agent->setEnabled(true);
  Once = false;
  OnceTriggerExit = true;
  setShooting(false);
}

void EnemyAI::ActivateGunMuzzle() {
  showObject(GunMuzzle, true);
  Shoot = true;
}

void EnemyAI::DeactivateGunMuzzle() {
  showObject(TargetLine.get(), false);
  showObject(GunMuzzle, false);
}

void EnemyAI::CheckTarget() {
  if (!Shoot) return;
  // Cleared before the other tests, so a miss or an absent spawner also uses up the shot, and a
  // stay lasting many frames cannot deal damage again and again from one muzzle flash.
  Shoot = false;
  const eng::SceneObject* muzzle = GunBulletSpawner.get();
  if (!muzzle) return;
  eng::QueryFilter filter;
  filter.layerMask = static_cast<eng::LayerMask>(layerMask);
  // Keeps the ray from stopping on the enemy's own body.
  filter.ignoreBody = engine().system<eng::PhysicsWorld>().rigidbodyOf(object());
  const auto hit = engine().system<eng::PhysicsWorld>().raycast(
      muzzle->transform().position(), muzzle->transform().forward(), kRange, filter);
  if (!hit || !hit->collider || !isPlayerCollider(*hit->collider)) return;
  eng::Log::info("Player Found");
  hitPoint = hit->point;
  if (eng::SceneObject* spark = GunHit.get())
    engine().instantiate(*spark, hit->point, eng::Quat(1, 0, 0, 0));
  if (eng::LineRenderer* line = TargetLine.get()) {
    line->setPositions({line->transform().position(), hit->point});
    showObject(line, true);
  }
  if (PlayerHealth* health = PlayerHealth::current()) health->DealDamage(ShootDamage);
}

// Clears the range state, so a gunman enabled again can engage on its first stay as if it had not
// met the player before.
void EnemyAI::onDisable() {
  Once = false;
  OnceTriggerExit = false;
  OnceStayCalled = false;
  inRange_.clear();
}
