#pragma once
// The manager of a spline traffic car: the car (its TRSplineAnimator, on the same object) halts
// while the player is inside its trigger and drives on when the player leaves, its tyres spin
// only while it moves, and scene events reach its brake lights and its end of path by name.
//
// At the first update it takes the animator (carModel), every TyreRotation on the car and its
// active descendants (carTyres), and the animator's velocity (carVelocity: the cruising speed
// given back after a halt). The tyres are left as the data has them: a parked car waiting for its
// ignition trigger (IgnitionTriggerAI, which borrows them through TyreRotators) keeps them still.
//
// The trigger: every body that comes in is logged, "trigger with : " and its tag; when the first
// solid collider of the player's (ai_player.h) comes in, the animator's Velocity goes to 0 and
// every tyre stops; when
// the player's last one has gone, Velocity is carVelocity again and the tyres turn. A collider
// switched off or destroyed inside leaves without an exit from the physics layer: it counts as
// gone at the next frame.
// StopTyresOnPathComplete switches the animator off (the car stays where its path ended), logs
// "AI car tyres stopped now on end of spline....", and stops the tyres. SwitchOnBrakeLights
// shows "BrakeLights" under the car's second child (index 1) for a second.
//
// State: carModel, carTyres, carVelocity. Operations: StopTyresOnPathComplete,
// SwitchOnBrakeLights. Hooks: onStart, onUpdate, onTriggerEnter, onTriggerExit.
#include <vector>

#include "ai/player_contacts.h"
#include "ai/tyre_rotation.h"
#include "base/tyre_rotators.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "splines/tr_spline_animator.h"

namespace eng {
class Collider;
}

class AICarsManager : public eng::Component, public TyreRotators {
 public:
  static void describe(eng::TypeBuilder& t);
  static constexpr float kBrakeLightSeconds = 1;

  eng::Ref<TrelvoPro::TRSplineAnimator> carModel;
  std::vector<eng::Ref<TyreRotation>> carTyres;
  float carVelocity = 0;

  void StopTyresOnPathComplete();
  void SwitchOnBrakeLights();
  // Whether the player is in the trigger now.
  bool playerInside() const { return player_.inside(); }

  // TyreRotators: the ignition trigger may start the car before its first update.
  std::vector<eng::Component*> tyreRotators() const override;

 protected:
  void onStart() override;
  void onUpdate() override;
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

 private:
  void takeCar();
  void setTyres(bool on);
  void resume();
  eng::Sequence<> SwitchOffBrakeLights(float seconds);
  eng::SceneObject* brakeLights() const;

  bool taken_ = false;
  PlayerContacts player_;
};
