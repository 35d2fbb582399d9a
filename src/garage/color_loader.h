#pragma once
// Paints a level vehicle's body in the colour saved for it, when it first updates: the saved
// "CarColor", "BusColor" or "TruckColor" (by vehicleType) followed by CarID is a palette index;
// 0 to 7, with an entry in Colors, gives the first material of every renderer of `mat` (its
// "_Color"). Any other value, or no such entry, leaves the paint as it is. Nothing in the game
// writes these keys.
//
// Scene fields: Colors (the palette), mat (the body's parts; none given: this object),
// CarID (the vehicle's index as text), vehicleType.
// Hooks: onStart.
#include <string>
#include <vector>

#include "base/vehicle_type.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

class ColorLoader : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  std::vector<eng::Color> Colors;
  std::vector<eng::ObjectRef> mat;
  std::string CarID;
  VehicleType vehicleType = VehicleType::Car;

 protected:
  void onStart() override;
};
