#pragma once
// A fuel stop: a body tagged "Player" that drives in is stopped dead (its rigid body made
// kinematic) and the fuel panel opens; 2 s of game time later (the delayed call ReSet) the body
// may move again. Leaving closes the panel and frees the body.
//
// Scene fields: FuelPanal (object). State: player (the object that came in last).
// Operations: ReSet.
// Hooks: onTriggerEnter, onTriggerExit.
#include "platform/core/component.h"
#include "platform/core/handle.h"

class RefillFuelPanal : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::ObjectRef FuelPanal;
  eng::ObjectRef player;

  void ReSet();

 protected:
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;
};
