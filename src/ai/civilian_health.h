#pragma once
// The health of a civilian (a waypoint pedestrian or a nav-mesh civilian): damage, death and the
// reset that lets the population spawner reuse it.
//
// When created _Health is taken from Health. DealDamage(n): Health - n; at 0 or below, Die.
// Die (once; nothing when IsDead): IsDead; a pedestrian turned gunman puts the gun away
// (Intelligence's DeactivateAI); the spawner is told (LifeParent); the body goes kinematic; the
// controller, hit detector, animator and navigator go off, and so do a nav-mesh civilian's mind
// (CivilianAI), agent and colliders, so the dead neither walk on nor stand as a post in the road;
// CharacterRenderer's object hides and
// DeathDoll shows. DieFromExternalForce shows BodyDouble instead and pushes the body of its first
// child along the force's direction x 75000 (the magnitude is not used; code only: it takes two
// arguments). Reset (Resetter, tag "NPC"): full health, the body free again, the controller on;
// a pedestrian that had turned gunman is a pedestrian again (range sphere off, box trigger on,
// OnVengence and IsNowHostile cleared); the hit detector, its mind's object and the mind on;
// the animator's triggers reset and "Walk" fired, "Shooting" cleared; animator and navigator on;
// a nav-mesh civilian stands up and walks; the body shown, the doll hidden, IsDead cleared.
//
// Scene fields: Health (100), LifeValue, CharacterRenderer, DeathDoll, BodyDouble, IsFemale,
// Intelligence (the pedestrian's HumanAI). State: _Health, IsDead.
// Operations: DealDamage(int), Die, Reset, OnHit. Hooks: onCreate.
#include "base/pooled_reset.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/media/renderer.h"

class HumanAI;

class CivilianHealth : public eng::Component, public CivilianReset {
 public:
  static void describe(eng::TypeBuilder& t);
  static constexpr float kBodyDoubleForce = 75000;

  int Health = 100;
  int _Health = 0;
  int LifeValue = 0;
  eng::Ref<eng::Renderer> CharacterRenderer;
  eng::ObjectRef DeathDoll, BodyDouble;
  bool IsDead = false;
  bool IsFemale = false;
  eng::Ref<HumanAI> Intelligence;

  void DealDamage(int damage);
  void Die();
  void DieFromExternalForce(const eng::Vec3& directionOfForce, float forceMagnitude);
  void Reset();
  void OnHit() {}

  void resetCivilianHealth() override { Reset(); }

 protected:
  void onCreate() override;

 private:
  // Everything of a death but the body shown: true when it died now.
  bool dieQuietly();
};
