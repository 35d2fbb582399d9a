/*
 * Holds a box's extents and hands them out as a ColliderShape; setting (-2, 1, 3) stores (2, 1, 3)
 * and reports the shape as changed.
 */
#include "platform/physics/box_collider.h"

#include <glm/common.hpp>

namespace eng {

void BoxCollider::describe(TypeBuilder& t) {
  Collider::describe(t);
  t.field("size", &BoxCollider::size_, &BoxCollider::setSize).range(0, kMaxColliderSize);
}

void BoxCollider::setSize(const Vec3& s) {
  size_ = glm::abs(s);
  shapeChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.size = glm::abs(size_);
  return s;
}

}  // namespace eng
