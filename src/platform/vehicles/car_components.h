#pragma once
// A vehicle's fittings for the people who use it: where the driver's door handle is (the point
// the character walks to, a trigger the character stands in to get in), the driver's door and
// seat, where the driver steps out, and the passenger's entry point and seat with the passenger
// seated there.
//
// The door's object is its hinge: it turns about its up axis by doorOpenAngle degrees (positive
// swings a left-hand door's rear edge outwards) while the enter and exit sequence opens it.
//
// Scene fields: handleTrigger, door, driverSeat, exitPoint, passengeEntryPoint,
// passengerSitPoint, passenger (objects), doorOpenAngle (degrees), vehicleIndexInGame (the
// vehicle's place in the game's list of the player's vehicles).
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {

class CarComponents : public Component {
 public:
  static void describe(TypeBuilder& t);

  ObjectRef handleTrigger;
  ObjectRef door;
  ObjectRef driverSeat;
  ObjectRef exitPoint;
  ObjectRef passengeEntryPoint;
  ObjectRef passengerSitPoint;
  ObjectRef passenger;
  float doorOpenAngle = 70;
  int vehicleIndexInGame = 0;

  // The door's rotation when shut, taken the first time it is asked for.
  Quat closedDoorRotation();

 private:
  bool closedKnown_ = false;
  Quat closed_{1, 0, 0, 0};
};

}  // namespace eng
