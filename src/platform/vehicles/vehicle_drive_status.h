#pragma once
// Who is driving a vehicle of the city driving kit, and the readings its dashboard shows.
//
// vehicleStatus: EmptyOff (0: nobody in it, engine off), EmptyOn (1: nobody in it, engine
// running), AI (2), Player (3). The enter and exit sequence sets Player when the character is
// seated and EmptyOff when it has got out; game code may set it too (an empty tank sets
// EmptyOff). A vehicle at EmptyOff takes no driver input at all.
//
// The readings come from the VehicleController on the same object (zero and neutral without
// one): currentGear (0 = reverse), automaticGear, neutralGear, speed (km/h), motorRPM and
// powerShift (0..100).
//
// Scene fields: vehicleStatus (VehicleStatus as its integer).
// State: currentGear, automaticGear, neutralGear, speed, motorRPM, powerShift.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {

class VehicleController;

enum class VehicleStatus { EmptyOff = 0, EmptyOn = 1, AI = 2, Player = 3 };
inline EnumInfo describeEnum(VehicleStatus) {
  static constexpr EnumValue values[] = {{"EmptyOff", 0}, {"EmptyOn", 1}, {"AI", 2}, {"Player", 3}};
  return {"VehicleStatus", values};
}

class VehicleDriveStatus : public Component {
 public:
  static void describe(TypeBuilder& t);

  VehicleStatus vehicleStatus = VehicleStatus::EmptyOff;

  int currentGear() const;
  bool automaticGear() const;
  bool neutralGear() const;
  float speed() const;
  float motorRPM() const;
  float powerShift() const;
  VehicleController* controller() const;

 private:
  mutable Ref<VehicleController> controller_;
};

// A controller that drives an object's vehicle for the player (the mobile kit's, the simple
// one) marks an empty vehicle as the player's when it starts; nothing else is changed.
void claimForPlayer(SceneObject& vehicle);

}  // namespace eng
