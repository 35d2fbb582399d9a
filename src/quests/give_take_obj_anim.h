#pragma once
// The hook on the character's take and give animation states: when the animator leaves the state
// `stateName`, the character's ObjectsHolder hears ObjectDropped (isGiver) or ObjectPickedUp.
// Nothing happens without a holder.
//
// Put one on the object of the character's animator (or name the animator) for each such state.
//
// Hooks: onEnable, onDisable.
// Scene fields: animator (this object's Animator when empty), stateName, isGiver.
// State: exits (times the state was left).
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/media/animator.h"

class GiveTakeObjAnim : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<eng::Animator> animator;
  std::string stateName;
  bool isGiver = false;
  int exits = 0;

  // What the animation state's exit calls.
  void OnStateExit();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  eng::Ref<eng::Animator> listened_;
  eng::ListenerId listener_ = 0;
};
