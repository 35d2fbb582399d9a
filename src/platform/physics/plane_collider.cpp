/*
 * Reports a shape of kind Plane and describes no fields beyond Collider's.
 */
#include "platform/physics/plane_collider.h"

namespace eng {

void PlaneCollider::describe(TypeBuilder& t) {
  Collider::describe(t);
}

ColliderShape PlaneCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Plane;
  return s;
}

}  // namespace eng
