#pragma once
// Which of the player's solid colliders are inside one of a component's triggers, for components
// that react to the player coming in and going away rather than to each collider: a vehicle of
// several colliders comes in once, with its first, and leaves once, with its last. A collider
// switched off or destroyed inside leaves no exit event (the physics layer just ends the pair):
// refresh() counts it gone.
#include <vector>

#include "platform/core/handle.h"

namespace eng {
class Collider;
}

class PlayerContacts {
 public:
  // True when `c` is the first of the player's colliders inside.
  bool enter(eng::Collider& c);
  // True when `c` (none: only the colliders gone meanwhile) was the last of them to leave.
  bool leave(const eng::Collider* c);
  bool inside() const { return !colliders_.empty(); }
  void clear() { colliders_.clear(); }

 private:
  std::vector<eng::Ref<eng::Collider>> colliders_;
};
