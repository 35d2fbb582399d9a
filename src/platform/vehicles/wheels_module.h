#pragma once
// Platform-internal: the Bullet side of VehicleController, a btRaycastVehicle on the chassis
// body with the engine's wheel ray caster (triggers and the chassis itself passed by). Includes
// Bullet; only vehicles sources include it.
//
// attach builds the vehicle from the controller's wheels and suspension as they are then (a
// kinematic chassis gets no wheels: nothing would move it); preStep applies the commands in the
// controller's VehicleIO and the air drag; postStep reads the wheels back into it.
//
// Bullet never puts a chassis resting on its springs to sleep by itself: between steps its
// velocity holds the springs' push against a step of gravity, above any sleeping threshold. So
// postStep watches for rest itself: a vehicle nobody drives, on all its wheels and still (its
// velocity less that step of gravity) for kSecondsToSleep, is put to sleep, and its wheels are
// not simulated until it wakes: when a body or the character touches it, game code moves or
// pushes it, or someone drives it (the controller's VehicleIO).
#include <memory>

#include "platform/physics/physics_module.h"
#include "platform/vehicles/vehicle_io.h"

namespace eng {

class Rigidbody;
struct SuspensionSpec;
struct WheelSetup;

struct WheelsModuleSetup {
  const std::vector<WheelSetup>* wheels = nullptr;
  const SuspensionSpec* suspension = nullptr;
  float stiffness = 1;
  LayerMask groundLayers = kAllLayers;
};

class WheelsModule : public PhysicsModule {
 public:
  WheelsModule(Rigidbody& chassis, VehicleIO& io, const WheelsModuleSetup& setup)
      : chassis_(chassis), io_(io), setup_(setup) {}
  void attach(ModuleWorld& w) override;
  void detach(ModuleWorld& w) override;
  void preStep(ModuleWorld& w, float dt) override;
  void postStep(ModuleWorld& w, float dt) override;

  static constexpr float kSecondsToSleep = 2;

 private:
  bool resting(float dt) const;
  void sleepAtRest(ModuleWorld& w, float dt);

  Rigidbody& chassis_;
  VehicleIO& io_;
  WheelsModuleSetup setup_;
  btRigidBody* body_ = nullptr;
  std::unique_ptr<ModuleVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  float restSeconds_ = 0;
};

}  // namespace eng
