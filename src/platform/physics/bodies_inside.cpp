/*
 * Keeps, for each body, the colliders that have entered, in order of entry, so that enter() and
 * leave() answer true only when a body's list starts or runs out. Those two drop colliders that
 * are gone or disabled; the const queries can't, so they skip them.
 */
#include "platform/physics/bodies_inside.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace eng {

void BodiesInside::prune() {
  // Colliders go first: this pass can empty a list, and the next one removes bodies whose list is
  // empty.
  for (Body& b : bodies_)
    std::erase_if(b.colliders, [](const Ref<Collider>& c) { return !c.get() || !c->enabled(); });
  std::erase_if(bodies_, [](const Body& b) { return !b.object.get() || b.colliders.empty(); });
}

bool BodiesInside::enter(Collider& c) {
  // Must come before the search: a body left with only disabled colliders is forgotten here, so
  // its next entry counts as an arrival.
  prune();
  SceneObject& body = c.bodyObject();
  auto it = std::find_if(bodies_.begin(), bodies_.end(),
                         [&](const Body& b) { return b.object.get() == &body; });
  if (it == bodies_.end()) {
    bodies_.push_back({&body, {Ref<Collider>(&c)}});
    return true;
  }
  const bool known = std::any_of(it->colliders.begin(), it->colliders.end(),
                                 [&](const Ref<Collider>& r) { return r.get() == &c; });
  // A repeated entry is not listed twice, so one leave() is enough to remove it.
  if (!known) it->colliders.emplace_back(&c);
  return false;
}

bool BodiesInside::leave(Collider& c) {
  // Searches by collider, not by bodyObject(), so the entry is found under the body it was filed
  // with.
  for (auto it = bodies_.begin(); it != bodies_.end(); ++it) {
    auto& list = it->colliders;
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&](const Ref<Collider>& r) { return r.get() == &c; });
    if (at == list.end()) continue;
    list.erase(at);
    // If A was disabled inside and B now leaves, the list empties here and the body is out.
    std::erase_if(list, [](const Ref<Collider>& r) { return !r.get() || !r->enabled(); });
    if (!list.empty()) return false;
    bodies_.erase(it);
    return true;
  }
  return false;
}

bool BodiesInside::contains(const SceneObject& body) const {
  return std::any_of(bodies_.begin(), bodies_.end(), [&](const Body& b) {
    return b.object.get() == &body &&
           std::any_of(b.colliders.begin(), b.colliders.end(),
                       [](const Ref<Collider>& r) { return r.get() && r->enabled(); });
  });
}

bool BodiesInside::standsFor(const Collider& c) const {
  const SceneObject& body = c.bodyObject();
  for (const Body& b : bodies_) {
    if (b.object.get() != &body) continue;
    // The first live collider decides: with A and B inside, A stands for the body, and B does once
    // A is disabled.
    for (const Ref<Collider>& r : b.colliders)
      if (r.get() && r->enabled()) return r.get() == &c;
    return false;
  }
  return false;
}

}  // namespace eng
