/*
 * Adds the physics component types to a registry, each under a string name. The "physics" key
 * passed to once() lets the list through a single time per registry, so a repeated call returns
 * before adding anything.
 */
#include "platform/core/type_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/trigger_volume.h"
#include "platform/platform_types.h"

namespace eng {

void registerPhysicsTypes(TypeRegistry& r) {
  if (!r.once("physics")) return;
  r.add<Rigidbody>("Rigidbody");
  r.add<BoxCollider>("BoxCollider");
  r.add<SphereCollider>("SphereCollider");
  r.add<CapsuleCollider>("CapsuleCollider");
  r.add<PlaneCollider>("PlaneCollider");
  r.add<TriggerVolume>("TriggerVolume");
}

}  // namespace eng
