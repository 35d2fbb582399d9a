#pragma once
// The classes of vehicle of the numbered levels and the vehicle select; the numbers are stored
// in scene data and bind.
#include "platform/core/value_type.h"

enum class VehicleType { Car = 0, Bus = 1, Truck = 2 };
inline eng::EnumInfo describeEnum(VehicleType) {
  static constexpr eng::EnumValue values[] = {{"Car", 0}, {"Bus", 1}, {"Truck", 2}};
  return {"VehicleType", values};
}
