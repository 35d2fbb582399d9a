#pragma once
// Damage from being run into by the player's vehicle: for the people and the traffic, whose
// health takes it by name. When a collision with the player's (ai_player.h) comes at
// minimumSpeed or more (the speed of the impact: the two bodies' relative velocity), the object
// is sent DealDamage with damagePerSpeed x that speed, rounded (every component of the object
// that has it: CivilianHealth, EnemyHealth, TrafficCarHealth). Slower bumps do nothing. The
// character on foot collides with nothing here (its body is kinematic), so only a vehicle hurts.
// Scene fields: minimumSpeed (m/s, 4, at least 0), damagePerSpeed (10, at least 0).
// State: lastImpactSpeed. Hooks: onCollisionEnter.
#include "platform/core/component.h"

class ImpactDamage : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  float minimumSpeed = 4;
  float damagePerSpeed = 10;
  float lastImpactSpeed = 0;

 protected:
  void onCollisionEnter(const eng::Collision& c) override;
};
