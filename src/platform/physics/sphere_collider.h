#pragma once
// A sphere collider. Under a non-uniform scale the radius takes the largest scale component.
// Scene fields: isTrigger, center, radius (float, default 0.5, at least 0).
#include "platform/physics/collider.h"

namespace eng {

class SphereCollider : public Collider {
 public:
  static void describe(TypeBuilder& t);

  float radius() const { return radius_; }
  // Negative radii are taken as their magnitude.
  void setRadius(float r);

  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace eng
