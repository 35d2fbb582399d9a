#pragma once
// A trigger volume that moves the tutorial on: the character ("Player", with isPlayerTrigger) or
// a player's vehicle ("Vehicle") entering it while the tutorial shows starts the next part, and
// the trigger's object switches off. Outside the tutorial it does nothing.
//
// Hooks: onTriggerEnter. Scene fields: isPlayerTrigger.
#include "platform/core/component.h"

class TutorialTrigger : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  bool isPlayerTrigger = false;

 protected:
  void onTriggerEnter(eng::Collider& other) override;
};
