#pragma once
// A give-or-take spot (on the template a PickDropObj part spawns). The character on foot (a body
// tagged "Player") walking in starts the exchange: the zone and the spot's trigger switch off,
// the hand-over figure (if any) gets its "GiveObject" trigger, and the character's ObjectsHolder
// walks it to `pickupPoint` to take `objToPick` (isPicker false) or to give it (isPicker true:
// the figure receives). The quest advances when the character's take or give animation ends; the
// spot hides 10 s after the exchange began.
//
// Arriving in a vehicle (a body tagged "Vehicle") only shows the HUD's get-out hint, with a
// handler on the get-out button that hides it again; nothing else happens.
//
// Hooks: onTriggerEnter.
// Scene fields: objToPick, zone, pickupPoint, animator, requiresHuman, objType, isPicker.
// State: exchangeStarted.
// Operations: disableThisObject (also the delayed call that hides the spot).
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/media/animator.h"

class QuestPickupObject : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static constexpr float kHideAfter = 10;

  eng::ObjectRef objToPick;
  eng::ObjectRef zone;
  eng::ObjectRef pickupPoint;
  eng::Ref<eng::Animator> animator;
  bool requiresHuman = true;
  int objType = 0;
  bool isPicker = false;
  bool exchangeStarted = false;

  void disableThisObject();

 protected:
  void onTriggerEnter(eng::Collider& other) override;

 private:
  void startExchange();
  void askToGetOut();
};
