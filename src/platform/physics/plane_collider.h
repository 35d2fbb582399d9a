#pragma once
// An infinite static plane through the object's position (plus center) whose normal is the
// object's up axis. It never belongs to a body, even under one: it stays static and follows its
// object when moved. Scene fields: isTrigger, center.
#include "platform/physics/collider.h"

namespace eng {

class PlaneCollider : public Collider {
 public:
  static void describe(TypeBuilder& t);
  ColliderShape shape() const override;
};

}  // namespace eng
