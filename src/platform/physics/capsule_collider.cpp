/*
 * Holds a capsule's radius, height and axis, which the setters normalise or reject before calling
 * shapeChanged(), and which shape() checks again as it builds the description.
 */
#include "platform/physics/capsule_collider.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace eng {

void CapsuleCollider::describe(TypeBuilder& t) {
  Collider::describe(t);
  t.field("radius", &CapsuleCollider::radius_, &CapsuleCollider::setRadius)
      .range(0, kMaxColliderSize)
      .field("height", &CapsuleCollider::height_, &CapsuleCollider::setHeight)
      .range(0, kMaxColliderSize)
      .field("direction", &CapsuleCollider::direction_, &CapsuleCollider::setDirection)
      .range(0, 2);
}

void CapsuleCollider::setRadius(float r) {
  // The sign is dropped, not refused: -0.5 is stored as 0.5.
  radius_ = std::fabs(r);
  shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
  height_ = std::fabs(h);
  shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
  // A bad axis returns before shapeChanged(): passing 3 while 1 is stored logs an error and keeps
  // 1.
  if (axis < 0 || axis > 2) {
    Log::error("CapsuleCollider: direction " + std::to_string(axis) +
               " is not an axis (0 = X, 1 = Y, 2 = Z); kept " + std::to_string(direction_));
    return;
  }
  direction_ = axis;
  shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  // Taking the absolute value again keeps the result independent of the setters having run.
  s.radius = std::fabs(radius_);
  s.height = std::fabs(height_);
  // Scene data can hold any integer here; an out-of-range axis falls back to Y.
  s.direction = direction_ >= 0 && direction_ <= 2 ? direction_ : 1;
  return s;
}

}  // namespace eng
