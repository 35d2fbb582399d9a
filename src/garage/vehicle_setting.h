#pragma once
// One vehicle of the showroom (Garage.vehicleSetting): its name and four ratings, whether it is
// owned, its model with the parts it recolours, its lights and doors, and its price.
//
// islocked set means the vehicle is owned (the design's name; the buy button and price hide).
// bodyMat and ringMat are the parts recoloured for the body and for the wheels: the first
// material of each part's renderers takes the colour picked ("_Color").
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/value_type.h"

struct VehicleSetting {
  std::string name = "Car 1";
  int topSpeed = 50, acceleration = 50, suspension = 50, brakes = 50;
  bool islocked = false;
  eng::ObjectRef vehicle;
  std::vector<eng::ObjectRef> ringMat, bodyMat;
  eng::ObjectRef lights;
  eng::Vec3 doorAxle{0, 45, 0};  // Euler angles of the open left door; the right one mirrors it
  eng::ObjectRef leftDoor, rightDoor;
  int price = 0;
  static void describe(eng::RecordBuilder<VehicleSetting>& b);
};
