#pragma once
// Lets things drop when a body of the right kind arrives: when a collider tagged `tag` (its own
// object's tag, or that of the body it moves with) comes into this object's trigger, gravity
// comes on for every body in `rigidbody` (crates on a crane, fruit on a stall).
// Scene fields: rigidbody (list of rigid bodies), tag. Hooks: onTriggerEnter.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/rigidbody.h"

class ActiveRbOnEnter : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  std::vector<eng::Ref<eng::Rigidbody>> rigidbody;
  std::string tag;

 protected:
  void onTriggerEnter(eng::Collider& other) override;
};
