#pragma once
// The destination a Destination part spawns. Checked for every body in its trigger each fixed
// step:
//   - the player's vehicle (tagged "Vehicle", its drive status Player): a point that
//     `requiresVehicle` starts the current quest's stop-then-advance (braked below speed 3, then
//     the next part); either way the point hides. A point that does not need a vehicle is thus
//     hidden without completing anything: a walking destination is completed by the scene's own
//     trigger wiring.
//   - the character on foot (tagged "Player") at a point that needs a vehicle: the HUD's
//     destination hint shows "You need to park pointed vehicle here!" and the get-in button gets
//     a handler that hides the hint (once; removed when the point hides).
//
// Hooks: onTriggerStay, onDisable.
// Scene fields: requiresVehicle.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/button.h"

class QuestDestinationPoint : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static constexpr const char* kNeedVehicleHint = "You need to park pointed vehicle here!";

  bool requiresVehicle = true;

 protected:
  void onTriggerStay(eng::Collider& other) override;
  void onDisable() override;

 private:
  void showOnFootHint();

  eng::Ref<eng::Button> hintButton_;
  eng::ListenerId hintListener_ = 0;
};
