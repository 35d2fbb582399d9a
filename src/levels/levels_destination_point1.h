#pragma once
// The destination zone of a parking level's environment: a vehicle (tagged "Vehicle") held
// inside it fills the level manager's bar in 2 s of game time (parkFillAmount, 0.5 a second);
// leaving empties it. Once full, the next fixed step the vehicle is still inside the bar hides,
// the countdown stops, PartGoalMet goes up the hub (the level manager starts the level's next
// part) and the zone hides.
//
// A vehicle of several colliders is inside from its first collider's entry to its last one's
// exit, so its second collider coming in or going out changes nothing.
//
// Hooks: onTriggerEnter, onTriggerExit, onTriggerStay, onUpdate, onDisable.
// State: inTrigger, parkFillAmount.
#include "platform/core/component.h"

class LevelsDestinationPoint1 : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  bool inTrigger = false;
  float parkFillAmount = 0;

  static constexpr float kFillPerSecond = 0.5f;

 protected:
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;
  void onTriggerStay(eng::Collider& other) override;
  void onUpdate() override;
  void onDisable() override;

 private:
  static bool isVehicle(const eng::Collider& c);

  int colliders_ = 0;
  bool done_ = false;
};
