#pragma once
// A garage bay of the open world that remembers the player's vehicle parked in it across
// restarts of the game: "G" followed by garageNumber holds the vehicleIndexInGame (the kit's
// CarComponents) of the vehicle last parked there, -1 (or never written) for none.
//
// When first updated: parkedVehilceIndex is the saved index; a vehicle of the player's fleet
// (PlayerVehiclesController) at that index is put on spawnPoint (position and rotation) and
// shown. An index the fleet does not have leaves the bay empty.
// A body tagged "Vehicle" entering the empty bay is parked: its index (from its CarComponents,
// on it or a parent) is kept and saved. One leaving the occupied bay empties it in memory only:
// the saved key keeps the last vehicle parked, which is put back here at the next scene start.
//
// The bay needs a trigger collider on its object.
// Scene fields: garageNumber, spawnPoint. State: parkedVehilceIndex.
// Hooks: onStart, onTriggerEnter, onTriggerExit.
#include "platform/core/component.h"
#include "platform/core/handle.h"

class GarageContainer : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  int garageNumber = 0;
  int parkedVehilceIndex = -1;
  eng::ObjectRef spawnPoint;

 protected:
  void onStart() override;
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;
};
