#pragma once
// The engine, clutch and gearbox of a vehicle as plain arithmetic, without physics: from the
// driver's pedals and the road speed it works out the gear, the engine's revolutions, the push
// at the driven wheels and how hard to brake. VehicleController feeds it once per fixed step and
// hands the result to the wheels.
//
// Pedals (automatic gearbox): the throttle drives forwards; held while rolling backwards it
// brakes first. The reverse pedal drives backwards; held while rolling forwards it brakes first.
// Neither held: the vehicle coasts (rolling resistance and engine braking), and once it is
// nearly still a hold brake keeps it there. With a manual gearbox the throttle drives in the
// selected gear (backwards in reverse, nothing in neutral) and the reverse pedal is the brake.
//
// Gears: 0 is reverse, 1.. the forward gears. An automatic gearbox shifts up above shiftUpRPM and
// down below shiftDownRPM; the drive is cut for shiftTime while a shift goes through. Neutral is
// set while an automatic vehicle stands with no pedal held, and while the engine is off.
#include <string>
#include <vector>

#include "platform/core/value_type.h"

namespace eng {

// A gearbox has at most this many forward gears, and no ratio (gear, reverse, final drive) is
// above the next limit.
inline constexpr size_t kMaxGears = 12;
inline constexpr float kMaxGearRatio = 20;

// What a vehicle's engine and gearbox are; a record of VehicleController ("drivetrain").
struct DrivetrainSpec {
  float maxTorque = 400;  // N m at the peak of the curve
  float idleRPM = 850;
  float peakRPM = 3800;    // where the torque curve tops out
  float maxRPM = 6000;     // rev limiter: no torque at or above
  float launchRPM = 2500;  // what the slipping clutch holds the engine at when pulling away
  std::vector<float> gearRatios{3.6f, 2.1f, 1.4f, 1.0f, 0.8f};  // forward gears, first first
  float reverseRatio = 3.4f;
  float finalDrive = 4.1f;
  float efficiency = 0.85f;  // share of the engine's torque that reaches the wheels
  float shiftUpRPM = 5200;
  float shiftDownRPM = 2000;
  float shiftTime = 0.25f;     // seconds without drive while a shift goes through
  float maxSpeed = 100;        // km/h: the governor fades the drive out over the last 5 km/h
  float maxReverseSpeed = 25;  // km/h
  float coastForce = 900;      // N: rolling resistance and engine braking with no pedal held
  static void describe(RecordBuilder<DrivetrainSpec>& b);
  // What is wrong with these numbers taken together (empty when nothing): the revolutions out of
  // order, or a gear ratio that is not above 0.
  std::string fault() const;
};

struct Pedals {
  float throttle = 0;  // 0..1
  float reverse = 0;   // 0..1
};

struct DrivetrainOutput {
  float driveForce = 0;   // N at the road, summed over the driven wheels; negative backwards
  float brake = 0;        // 0..1 of the vehicle's brake power, from a pedal used as a brake
  bool hold = false;      // nearly still with no pedal held: keep it there
  bool coasting = false;  // no drive and no pedal brake: apply the coast force
};

class Drivetrain {
 public:
  // One fixed step. forwardSpeed is along the vehicle's nose in m/s; wheelRadius that of the
  // driven wheels. A drivetrain with no forward gear drives nothing.
  DrivetrainOutput update(const DrivetrainSpec& spec, const Pedals& pedals, float forwardSpeed,
                          float wheelRadius, bool engineOn, bool automatic, float dt);

  int gear() const { return gear_; }
  bool neutral() const { return neutral_; }
  float rpm() const { return rpm_; }
  // How hard the engine pulls, 0..100: the drive asked for times the torque curve, smoothed.
  float load() const { return load_; }

  // Manual gearbox: up from reverse goes to neutral, then first; down the other way.
  void shiftUp(const DrivetrainSpec& spec);
  void shiftDown();
  // Back to first gear, neutral, engine at idle (a vehicle that was reset or parked).
  void reset(const DrivetrainSpec& spec);

  // The torque curve as a share of maxTorque at a given rpm: 0.6 at zero, 1 at peakRPM, 0.7 at
  // maxRPM, nothing above it.
  static float torqueShare(const DrivetrainSpec& spec, float rpm);

 private:
  float ratioOf(const DrivetrainSpec& spec, int gear) const;
  void shiftAutomatically(const DrivetrainSpec& spec, float coupledRpm);

  int gear_ = 1;
  bool neutral_ = true;
  float rpm_ = 0;
  float load_ = 0;
  float shiftLeft_ = 0;  // seconds until the shift in progress is through
};

}  // namespace eng
