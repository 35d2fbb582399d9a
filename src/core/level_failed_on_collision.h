#pragma once
// A hazard: the player touching it fails the level (GameManager.LevelFailed), once per touch.
// The player is the character on foot (a body tagged "Player", as are the older levels'
// vehicles) and the vehicle the game manager says the player drives; a parked or AI vehicle is
// not. A touch is a body coming into the trigger volume, or colliding with it: a vehicle of
// several colliders touches once, from its first collider's entry to its last one's exit.
// Without a game manager nothing happens.
//
// Hooks: onTriggerEnter, onTriggerExit, onCollisionEnter, onCollisionExit.
#include "platform/core/component.h"
#include "platform/physics/bodies_inside.h"

class levelFailedOnCollision : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

 protected:
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;
  void onCollisionEnter(const eng::Collision& c) override;
  void onCollisionExit(const eng::Collision& c) override;

 private:
  void touched(const eng::SceneObject& body);

  eng::BodiesInside inTrigger_, colliding_;
};
