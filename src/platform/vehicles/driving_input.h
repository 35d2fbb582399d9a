#pragma once
// The city driving kit's global driving state, one per engine (engine.system<DrivingInput>()):
// what the player's pedals, steering and handbrake say, and whether the player drives.
//
// Written by the kit's on-screen control operations (VehicleManager), by the keyboard and
// sticks through the input model (VehicleManager maps them, writing only when they change), and
// by game code (the stop-vehicle sequences zero the pedals and hold the brake). Read every fixed
// step by the VehicleController whose status is Player, while `driving` is set.
//
// `driving` is set when the enter sequence has seated the character and cleared when the exit
// begins; game code clears it when a scene starts with the player on foot. It outlives scene
// loads, as the engine does.
#include "platform/core/handle.h"
#include "platform/core/system.h"

namespace eng {

class Engine;
class VehicleManager;

class DrivingInput : public System {
 public:
  explicit DrivingInput(Engine&) {}

  bool driving = false;
  float accelFwd = 0;     // 0..1
  float accelBack = 0;    // 0..1
  float steerAmount = 0;  // -1 left .. 1 right
  bool brake = false;     // the handbrake

  // Pedals and steering to zero, handbrake off.
  void clearControls();

  // The kit's manager of the loaded scene (the one made last), or null.
  VehicleManager* manager() const;

 private:
  friend class VehicleManager;
  Ref<VehicleManager> manager_;
};

}  // namespace eng
