/*
 * Exposes a sphere's radius as a field and builds its collision shape, taking the radius as a
 * magnitude and reporting each change through shapeChanged.
 */
#include "platform/physics/sphere_collider.h"

#include <cmath>

namespace eng {

void SphereCollider::describe(TypeBuilder& t) {
  Collider::describe(t);
  t.field("radius", &SphereCollider::radius_, &SphereCollider::setRadius)
      .range(0, kMaxColliderSize);
}

void SphereCollider::setRadius(float r) {
  radius_ = std::fabs(r);
  shapeChanged();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.radius = std::fabs(radius_);
  return s;
}

}  // namespace eng
