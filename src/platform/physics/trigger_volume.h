#pragma once
// A trigger volume for scene wiring: on an object with a trigger collider, calls operations bound
// in scene data when something enters the volume, stays in it and leaves it. Goals that no
// component checks ("drive into the yard", "reach the gate") are wired with it in data.
//
// What enters: the object that moves with the collider that came in, i.e. its Rigidbody's object
// when it belongs to one (a car of several colliders enters once, with its first collider, and
// leaves with its last), else the collider's own object. With filterTag set, only colliders whose
// own object or body's object has that tag count. Events come from the volume's trigger
// colliders (on its object, or on a child of its body); the object's own solid colliders entering
// other triggers are not its events.
//
// Each fixed step: onEnter once for each object that came in, onStay once for each object still
// inside from an earlier step, onExit once for each that left. An object whose colliders are
// disabled or destroyed inside just stops counting as inside, without onExit, as the physics
// layer ends such pairs. While the component is disabled it hears nothing and forgets who was
// inside; whoever is still inside when it is enabled again enters at the next step.
//
// Bindings: an operation taking a SceneObject* receives the entering (staying, leaving) object,
// one taking a Collider* the collider that came in or went out last; others are called without an
// argument. Each enter and exit is logged: TriggerVolume "/Yard": "Camper" entered (or left).
//
// Hooks: onTriggerEnter, onTriggerStay, onTriggerExit, onFixedUpdate, onDisable.
// Scene fields: filterTag (string, empty: anything), onEnter, onStay, onExit (bindings).
// Read-only state that scenarios read: enterCount, stayCount, exitCount, inside (objects in the
// volume now), lastEntered, lastExited (objects).
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/op_binding.h"

namespace eng {

class TriggerVolume : public Component {
 public:
  static void describe(TypeBuilder& t);

  std::string filterTag;
  std::vector<OpBinding> onEnter, onStay, onExit;

  int enterCount = 0;
  int stayCount = 0;  // one per object per fixed step
  int exitCount = 0;
  int inside = 0;
  ObjectRef lastEntered;
  ObjectRef lastExited;

  // Whether an object counts as inside now.
  bool contains(const SceneObject& o) const;

 protected:
  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void onFixedUpdate() override;
  void onDisable() override;

 private:
  struct Occupant {
    ObjectRef object;
    std::vector<Ref<Collider>> colliders;  // its colliders in the volume
    double seenAt = -1;                    // fixed step time of its last event
    double stayedAt = -1;                  // fixed step time of its last onStay
  };

  bool counts(const Collider& other) const;
  Occupant* find(const SceneObject* who);
  void enter(SceneObject& who, Collider& by, double now);
  void fire(const std::vector<OpBinding>& bindings, SceneObject& who, Collider& by,
            const char* event);
  void refreshInside();

  std::vector<Occupant> occupants_;
  double lastFixed_ = -1;
};

}  // namespace eng
