#pragma once
// A drivable vehicle of the city driving kit: a raycast-wheeled chassis simulated by the physics
// world, with an engine, an automatic (or manual) gearbox, brakes, steering, a horn and lights.
//
// Needs a Rigidbody on the same object (the chassis) and its solid colliders. While enabled it
// puts a wheels module into the physics world (suspension rays through the engine's colliders,
// triggers passed by); each fixed step it reads who drives it, runs the drivetrain and hands
// each wheel its drive force, brake, steering and grip.
//
// Who drives (checked each fixed step, in this order):
//   - status EmptyOff (the VehicleDriveStatus on the object): nobody; engine off, parking brake on
//   - a driver that called setDriverInput (the mobile kit, the simple car controller, AI code):
//     its last input, until releaseDriver
//   - status Player while DrivingInput.driving: the kit's global DrivingInput
//   - otherwise nobody: the engine idles (EmptyOn, AI) and the parking brake holds the vehicle.
// A vehicle without a status component counts as Player. With fuelEmpty set the pedals drive
// nothing (the brakes still work).
//
// Braking: brakePower is the brake torque on each wheel in newton metres at a full pedal; the
// handbrake (DrivingInput.brake) puts the same torque on the handbrake wheels alone and loosens
// their side grip. stiffness is the tyres' grip (their friction against the load they carry):
// 1 is a road tyre, more holds harder. Both may be changed at any time (the stop-vehicle
// sequences set 99999 and 20, and put them back).
//
// State (updated each fixed step): speed (km/h across the ground, never negative), motorRPM,
// currentGear (0 = reverse), neutralGear, powerShift (engine load 0..100), steerAngle (degrees,
// positive right), wheelsOnGround, headlightsOn.
//
// Hooks: onEnable, onDisable, onFixedUpdate, onUpdate (wheel visuals).
// Scene fields (wheels, suspension, centerOfMass and groundLayers rebuild the wheels when
// written): wheels (list of WheelSetup), suspension, drivetrain, centerOfMass, brakePower,
// stiffness, handbrakeGrip, maxSteerAngle, fullLockSpeed, highSpeedSteerAngle, steerSpeed,
// dragCoefficient, automaticGear, fuelEmpty, groundLayers, horn, headlights, backLights. Data
// holds them to ranges (drive --types lists them): 1 to kMaxWheels wheels of radius 0.05 to 3 m
// within 20 m of the body's origin, a centre of mass within 20 m, 1 to 12 gears; the game's
// vehicles sit well inside them.
// Operations: ShiftUp, ShiftDown, Horn(bool), SetHeadlights(bool), ToggleHeadlights,
// SetFuelEmpty(bool).
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/value_type.h"
#include "platform/physics/physics_module_handle.h"
#include "platform/vehicles/drivetrain.h"
#include "platform/vehicles/vehicle_io.h"

namespace eng {

class AudioSource;
class Rigidbody;
class VehicleDriveStatus;

struct WheelSetup {
  Vec3 position{0};  // where the suspension meets the chassis, in the vehicle's frame
  float radius = 0.35f;
  bool steer = false;
  bool drive = false;
  bool handbrake = false;
  ObjectRef visual;  // turned with the steering and spun with the road (optional)
  static void describe(RecordBuilder<WheelSetup>& b);
};

struct SuspensionSpec {
  float restLength = 0.3f;  // m, connection point to wheel centre with no load
  float stiffness = 30;     // spring rate per kilogram of vehicle (N/m per kg)
  float compressionDamping = 4.4f;
  float relaxationDamping = 2.3f;
  float maxTravel = 0.25f;     // m
  float rollInfluence = 0.1f;  // how much side forces roll the body (0: none, 1: fully)
  static void describe(RecordBuilder<SuspensionSpec>& b);
};

// What a driver asks of the vehicle.
struct DriverInput {
  float throttle = 0;   // 0..1
  float reverse = 0;    // 0..1: drive backwards (or brake while rolling forwards)
  float steer = 0;      // -1 left .. 1 right
  float footBrake = 0;  // 0..1 of brakePower, whatever the gear
  bool handbrake = false;
};

class VehicleController : public Component {
 public:
  // Scene data gives a vehicle 1 to this many wheels.
  static constexpr size_t kMaxWheels = 16;

  static void describe(TypeBuilder& t);
  ~VehicleController() override;

  std::vector<WheelSetup> wheels;
  SuspensionSpec suspension;
  DrivetrainSpec drivetrain;
  Vec3 centerOfMass{0, 0.3f, 0};
  float brakePower = 2500;     // N m on each wheel at a full pedal
  float stiffness = 1.2f;      // tyre grip
  float handbrakeGrip = 0.4f;  // side grip of the handbrake wheels while it is on, times stiffness
  float maxSteerAngle = 35;    // degrees at a standstill
  float fullLockSpeed = 10;    // km/h up to which the wheels take all of maxSteerAngle
  float highSpeedSteerAngle = 8;  // degrees at drivetrain.maxSpeed
  float steerSpeed = 160;         // degrees per second the wheels turn
  float dragCoefficient = 1.0f;   // air resistance, N per (m/s)^2
  bool automaticGear = true;
  bool fuelEmpty = false;
  int groundLayers = -1;  // layer mask the wheels stand on (-1: every layer)
  Ref<AudioSource> horn;
  std::vector<ObjectRef> headlights;
  std::vector<ObjectRef> backLights;  // lit while braking or reversing

  // Readings.
  float speed = 0;  // km/h
  float motorRPM = 0;
  int currentGear = 1;
  bool neutralGear = true;
  float powerShift = 0;
  float steerAngle = 0;

  // Drives the vehicle with this input from now on (a mobile controller, AI): replaces the global
  // DrivingInput until releaseDriver.
  void setDriverInput(const DriverInput& in);
  void releaseDriver();
  bool hasExternalDriver() const { return external_; }
  // What drove the vehicle in the last fixed step.
  const DriverInput& appliedInput() const { return applied_; }

  void ShiftUp();
  void ShiftDown();
  void Horn(bool pressed);
  void SetHeadlights(bool on);
  void ToggleHeadlights();
  bool headlightsOn() const { return headlightsOn_; }
  void SetFuelEmpty(bool empty) { fuelEmpty = empty; }

  // What the wheels module is built from: each rebuilds it while the vehicle is enabled.
  void setWheels(std::vector<WheelSetup> w);
  void setSuspension(SuspensionSpec s);
  void setCenterOfMass(Vec3 c);
  void setGroundLayers(int mask);

  Rigidbody* rigidbody() const;
  VehicleDriveStatus* status() const;
  // Along the nose, m/s (negative backwards).
  float forwardSpeed() const;
  int wheelsOnGround() const;
  const std::vector<WheelReading>& wheelReadings() const { return io_.readings; }
  // Puts the gearbox and engine back to rest (after the vehicle was placed somewhere anew).
  void resetDrivetrain();
  // Whether its wheels are in the physics world now.
  bool simulated() const { return module_.attached(); }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onFixedUpdate() override;
  void onUpdate() override;

 private:
  std::string drivetrainFault() const;
  std::string wheelsFault() const;
  void rebuild();
  DriverInput gatherInput(bool& engineOn) const;
  void command(const DriverInput& in, const DrivetrainOutput& out, float dt);
  void setBackLit(bool on);

  Drivetrain drive_;
  VehicleIO io_;
  PhysicsModuleHandle module_;
  Ref<Rigidbody> body_;
  mutable Ref<VehicleDriveStatus> status_;
  DriverInput externalInput_{};
  bool external_ = false;
  DriverInput applied_{};
  bool headlightsOn_ = false;
  bool backLit_ = false;
  bool backLitKnown_ = false;
};

}  // namespace eng
