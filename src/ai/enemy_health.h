#pragma once
// The health of a gunman: damage, a death with its effect, and a return to its pool.
//
// At the first update _Health is taken from Health. DealDamage(n): Health - n; at 0 or below,
// Die. Die (once): DeathEffect is put where the enemy stands, facing as it faces; the meshes
// hide; the animator, the range sphere (EnemyRangeSphere's), the agent and the capsule go off;
// the body goes kinematic; the gun's muzzle, its line and the gun hide; DeathDoll and DeathEffect
// show; Dead is set. An enemy that is not PoolableEnemy is destroyed 3 s later; Reset comes at
// 3.1 s: everything back on (the body free), full health, the meshes shown, the doll and effect
// hidden, Dead cleared; a pooled mobster that is not a quest's own goes back to patrolling
// (PatrolMode, Hit cleared); and the enemy switches off, back in its pool.
//
// Scene fields: Health (100), LifeValue, DeathDoll, DeathEffect, CharacterMeshes (renderers),
// EnemyArtificialIntelligence, DeathPoints, PoolableEnemy (true), PoliceEnemy, QuestEnemy,
// PoliceRobotEnemy, MobsterEnemy, EnemyRangeSphere. State: _Health, Dead, Hit.
// Operations: DealDamage(int), Die, Reset, OnHit. Hooks: onStart.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/media/renderer.h"

class EnemyAI;

class EnemyHealth : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static constexpr float kDestroyAfter = 3;
  static constexpr float kResetAfter = 3.1f;

  int Health = 100;
  int LifeValue = 0;
  int _Health = 0;
  eng::ObjectRef DeathDoll, DeathEffect;
  std::vector<eng::Ref<eng::Renderer>> CharacterMeshes;
  eng::Ref<EnemyAI> EnemyArtificialIntelligence;
  bool Dead = false;
  int DeathPoints = 0;
  bool PoolableEnemy = true;
  bool PoliceEnemy = false, QuestEnemy = false, PoliceRobotEnemy = false, MobsterEnemy = false;
  eng::ObjectRef EnemyRangeSphere;
  bool Hit = false;

  void DealDamage(int damage);
  void Die();
  void Reset();
  void OnHit() {}

 protected:
  void onStart() override;

 private:
  void setAlive(bool on);
};
