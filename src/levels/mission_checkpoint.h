#pragma once
// A checkpoint of a mission: a trigger volume the player's vehicle (tagged "Player") reaches.
// While the vehicle stays inside, by waypointType:
//   1  switch vehicle, once parked correctly: the vehicle driven hides, vehicleToSwitch takes
//      its place and becomes the mission manager's currentPlayer (the follow camera looks at it)
//   3  hook the trailer, once parked correctly: the mission manager's currentTrailer shows
//   5  unhook the trailer, once parked correctly: it hides
//   6  finish: GameManager.LevelComplete, and this checkpoint hides
//   7  a plain checkpoint
//   0, 2, 4  nothing
// Each but 6 then advances the mission: the next checkpoint shows and this one hides; the last
// checkpoint of a mission advances nothing.
//
// Parked correctly (isParkedCorrectly) is frontCheck and backCheck together: the vehicle's front
// and back are inside the bay. The bay's own sensors set them (scene wiring: TriggerVolumes
// calling SetFrontCheck and SetBackCheck with true on enter and false on exit).
//
// A type 0 checkpoint, when it starts, shows its cutscene, takes control from the vehicle driven
// (its mobile controller's controlEnabled off) and hides the follow camera.
//
// Hooks: onStart, onTriggerStay.
// Scene fields: waypointType, vehicleToSwitch, cutscene. State: frontCheck, backCheck.
// Operations: SetFrontCheck(bool), SetBackCheck(bool).
#include "platform/core/component.h"
#include "platform/core/handle.h"

class MissionCheckpoint : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  int waypointType = 0;
  eng::ObjectRef vehicleToSwitch;
  eng::ObjectRef cutscene;
  bool frontCheck = false;
  bool backCheck = false;

  bool isParkedCorrectly() const { return frontCheck && backCheck; }
  void SetFrontCheck(bool inside) { frontCheck = inside; }
  void SetBackCheck(bool inside) { backCheck = inside; }

 protected:
  void onStart() override;
  void onTriggerStay(eng::Collider& other) override;

 private:
  void switchVehicle();
  void advance();
};
