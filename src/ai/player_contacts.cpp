/*
 * Keeps the set of player colliders inside and reports only its changes between empty and
 * occupied.
 */
#include "ai/player_contacts.h"

#include <algorithm>

#include "platform/physics/collider.h"

namespace {
bool gone(const eng::Ref<eng::Collider>& r) {
  const eng::Collider* c = r.get();
  return !c || !c->isActiveAndEnabled();
}
}  // namespace

bool PlayerContacts::enter(eng::Collider& c) {
  // Purged before the emptiness test, so a collider that vanished inside cannot hide a fresh
  // arrival.
  std::erase_if(colliders_, gone);
  const bool first = colliders_.empty();
  if (std::none_of(colliders_.begin(), colliders_.end(),
                   [&c](const eng::Ref<eng::Collider>& r) { return r.get() == &c; }))
    colliders_.emplace_back(&c);
  return first;
}

bool PlayerContacts::leave(const eng::Collider* c) {
  // Read before the erasures, so leaving an already empty set gives false.
  const bool wasInside = !colliders_.empty();
  if (c) std::erase_if(colliders_, [c](const eng::Ref<eng::Collider>& r) { return r.get() == c; });
  std::erase_if(colliders_, gone);
  return wasInside && colliders_.empty();
}
