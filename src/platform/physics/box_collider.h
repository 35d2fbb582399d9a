#pragma once
// A box collider: `size` is the full extent along the object's local axes, before scale.
// Scene fields: isTrigger, center, size (Vec3, default 1,1,1, each at least 0).
#include "platform/physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  static void describe(TypeBuilder& t);

  const Vec3& size() const { return size_; }
  // Negative extents are taken as their magnitude.
  void setSize(const Vec3& s);

  ColliderShape shape() const override;

 private:
  Vec3 size_{1};
};

}  // namespace eng
