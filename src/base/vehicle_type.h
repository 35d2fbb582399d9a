#pragma once
// The classes of vehicle of the numbered levels and the vehicle select; the numbers are stored
// in scene data and bind, and the names begin the saved keys of each class ("Car0", "BusID").
#include <string_view>

#include "platform/core/value_type.h"

enum class VehicleType { Car = 0, Bus = 1, Truck = 2 };
inline eng::EnumInfo describeEnum(VehicleType) {
  static constexpr eng::EnumValue values[] = {{"Car", 0}, {"Bus", 1}, {"Truck", 2}};
  return {"VehicleType", values};
}

// "Car", "Bus" or "Truck". Scene data holds declared values only; a value made up in code
// outside them reads as a car, the class every level has.
constexpr std::string_view vehicleClassName(VehicleType t) {
  switch (t) {
    case VehicleType::Bus:
      return "Bus";
    case VehicleType::Truck:
      return "Truck";
    case VehicleType::Car:
      break;
  }
  return "Car";
}
