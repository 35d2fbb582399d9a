#pragma once
// A gunman: chases the player over the navigation mesh, stops and shoots when the player is in
// range, and chases again when the player gets away. Its range is a sphere trigger (on the
// enemy, or on a child of its body: EnemyHealth's EnemyRangeSphere); its shots come from the
// shooting animation's events (ActivateGunMuzzle, DeactivateGunMuzzle).
//
//   - Each frame, unless PatrolMode or the agent is off: the agent is sent to the player
//     (ai_player.h). An agent off the mesh once the mesh is ready, or a destination refused,
//     logs the error "NOT ON NAVMESH" (once until it walks again) and the enemy stands.
//   - The player's first solid collider in range (not PatrolMode, Once clear): the engage step:
//     the agent stops (off), Once, animator bool "Shooting" on.
//   - While the player stays in range (not PatrolMode): the enemy turns to face the player
//     level (the player's x and z at its own height) and checks its shot (CheckTarget); the
//     first stay also engages, once (OnceStayCalled).
//   - The player's last collider out of range (not PatrolMode), unless Once is clear and
//     OnceTriggerExit set: the agent chases again, Once cleared, OnceTriggerExit set,
//     "Shooting" off.
//   - ActivateGunMuzzle shows GunMuzzle and arms a shot (Shoot); DeactivateGunMuzzle hides the
//     TargetLine's object and GunMuzzle.
//   - CheckTarget, with a shot armed: a ray from GunBulletSpawner along its forward axis, at most
//     90 m, through layerMask; when it hits the player's: "Player Found" is logged, a copy of
//     GunHit stands at the hit point, the TargetLine runs from its own place to it and shows, and
//     the player takes ShootDamage (the scene's PlayerHealth, when it has one). One ray per
//     muzzle flash: the shot is disarmed either way.
//   - Disabled: Once, OnceTriggerExit and OnceStayCalled cleared.
//
// Scene fields: GunBulletSpawner, GunMuzzle, GunHit (a template), TargetLine, ShootDamage (10),
// Gun, layerMask (-1: every layer), PoliceEnemy, MobEnemy (kept, not read), PatrolMode.
// State: AI (the agent, taken when created), Once, OnceTriggerExit, OnceStayCalled, Shoot,
// hitPoint (the last hit). Operations: CheckTarget, ActivateGunMuzzle, DeactivateGunMuzzle.
// Hooks: onCreate, onUpdate, onTriggerEnter, onTriggerStay, onTriggerExit, onDisable.
#include "ai/player_contacts.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/media/animator.h"
#include "platform/media/line_renderer.h"
#include "platform/nav/nav_mesh_agent.h"

class EnemyAI : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static constexpr float kRange = 90;

  eng::Ref<eng::NavMeshAgent> AI;
  bool Once = false, OnceTriggerExit = false, OnceStayCalled = false;
  eng::ObjectRef GunBulletSpawner, GunMuzzle, GunHit;
  bool Shoot = false;
  eng::Ref<eng::LineRenderer> TargetLine;
  int ShootDamage = 10;
  eng::ObjectRef Gun;
  int layerMask = -1;
  eng::Vec3 hitPoint{0};
  bool PoliceEnemy = false, MobEnemy = false;
  bool PatrolMode = false;

  void CheckTarget();
  void ActivateGunMuzzle();
  void DeactivateGunMuzzle();

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerStay(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;
  void onDisable() override;

 private:
  void engage();
  void setShooting(bool on);

  eng::Ref<eng::Animator> animator_;
  PlayerContacts inRange_;
  bool offMeshLogged_ = false;
};
