#pragma once
// A capsule collider: a cylinder with hemispherical caps along one local axis. `height` is the
// whole length, caps included; a height below twice the radius gives a sphere.
// Scene fields: isTrigger, center, radius (0.5, at least 0), height (2, at least 0), direction
// (0 = X, 1 = Y, 2 = Z).
#include "platform/physics/collider.h"

namespace eng {

class CapsuleCollider : public Collider {
 public:
  static void describe(TypeBuilder& t);

  float radius() const { return radius_; }
  void setRadius(float r);
  float height() const { return height_; }
  void setHeight(float h);
  int direction() const { return direction_; }
  // Values outside 0..2 are refused with an error; the axis stays as it was.
  void setDirection(int axis);

  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace eng
