#pragma once
// Which bodies are inside a trigger (or touching a collider), when each of their colliders comes
// in and goes out on its own: a vehicle of several colliders is inside from its first collider's
// entry to its last one's exit. A body is the object its collider moves with
// (Collider::bodyObject): its Rigidbody's object, else the collider's own.
//
//   void onTriggerEnter(Collider& c) override { if (inside_.enter(c)) arrived(c.bodyObject()); }
//   void onTriggerExit(Collider& c) override { if (inside_.leave(c)) left(c.bodyObject()); }
//
// A collider destroyed or switched off inside ends its pair without an exit (the physics layer
// does so): it stops counting at the next enter or leave, and a body whose every collider has
// gone so is no longer inside.
#include <vector>

#include "platform/core/handle.h"

namespace eng {

class Collider;

class BodiesInside {
 public:
  // True when `c` brings its body in: none of the body's colliders was inside before.
  bool enter(Collider& c);
  // True when `c` takes its body out: it was the body's last collider inside.
  bool leave(Collider& c);
  bool contains(const SceneObject& body) const;
  // Whether `c` is the one collider that stands for its body (the first of it still inside), for
  // work that is done once per body in a per-collider stay.
  bool standsFor(const Collider& c) const;
  void clear() { bodies_.clear(); }

 private:
  struct Body {
    ObjectRef object;
    std::vector<Ref<Collider>> colliders;
  };
  void prune();
  std::vector<Body> bodies_;
};

}  // namespace eng
