/*
 * Passes a collision with the player on as a DealDamage message whose amount grows with the impact
 * speed.
 */
#include "ai/impact_damage.h"

#include <cmath>

#include "ai/ai_player.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_types.h"

void ImpactDamage::describe(eng::TypeBuilder& t) {
  t.field("minimumSpeed", &ImpactDamage::minimumSpeed)
      .atLeast(0)
      .field("damagePerSpeed", &ImpactDamage::damagePerSpeed)
      .atLeast(0)
      .state("lastImpactSpeed", &ImpactDamage::lastImpactSpeed);
}

void ImpactDamage::onCollisionEnter(const eng::Collision& c) {
  if (!c.collider || !isPlayerCollider(*c.collider)) return;
  const float speed = glm::length(c.relativeVelocity);
  // Stored before the threshold test, so a bump too slow to hurt still updates it.
  lastImpactSpeed = speed;
  if (speed < minimumSpeed) return;
  // With the default 10 per unit of speed, 4.26 gives 42.6, sent as 43.
  int damage = static_cast<int>(std::lround(speed * damagePerSpeed));
  sendMessage("DealDamage", eng::Arg::of(damage), eng::SendOptions::DontRequireReceiver);
}
