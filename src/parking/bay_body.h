#pragma once
// Who a bay's trigger sees: the tags of the collider that came in, on its own object and on the
// object of the body it belongs to (a trailer's colliders ride on the truck's body, a vehicle's
// "Front" and "Back" markers on the vehicle's).
#include <string_view>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace bay_body {

inline bool tagged(const eng::Collider& c, std::string_view tag) {
  if (c.object().compareTag(tag)) return true;
  const eng::Rigidbody* body = c.attachedRigidbody();
  return body && body->object().compareTag(tag);
}

}  // namespace bay_body
