/*
 * Turns pedals and road speed into engine revolutions, wheel force and braking, one fixed step at
 * a time. Each update() first settles direction and gear, then the revolutions the wheels would
 * force on the engine in that gear, and only then the force, so a gear change counts in the step
 * that makes it. Gear, neutral flag, smoothed revolutions, load and shift timer carry over between
 * steps, while the spec is passed in anew. The arithmetic divides by ratios and revolutions from
 * the spec, so it relies on numbers that keep the described ranges and pass fault().
 */
#include "platform/vehicles/drivetrain.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kRadPerSecToRpm = 60.0f / (2.0f * 3.14159265f);
// Below this speed (m/s) a pedal no longer brakes against the way the vehicle rolls: it drives.
constexpr float kDirectionSpeed = 0.5f;
// Below this speed (m/s) with no pedal held the vehicle is held still.
constexpr float kHoldSpeed = 0.4f;

}  // namespace

void DrivetrainSpec::describe(RecordBuilder<DrivetrainSpec>& b) {
  // Past every engine the game has, short of numbers the step cannot carry (see fault() for the
  // gears).
  b.field("maxTorque", &DrivetrainSpec::maxTorque)
      .range(0, 100000)
      .field("idleRPM", &DrivetrainSpec::idleRPM)
      .range(1, 30000)
      .field("peakRPM", &DrivetrainSpec::peakRPM)
      .range(1, 30000)
      .field("maxRPM", &DrivetrainSpec::maxRPM)
      .range(1, 30000)
      .field("launchRPM", &DrivetrainSpec::launchRPM)
      .range(0, 30000)
      .field("gearRatios", &DrivetrainSpec::gearRatios)
      .field("reverseRatio", &DrivetrainSpec::reverseRatio)
      .range(0.01, kMaxGearRatio)
      .field("finalDrive", &DrivetrainSpec::finalDrive)
      .range(0.01, kMaxGearRatio)
      .field("efficiency", &DrivetrainSpec::efficiency)
      .range(0, 1)
      .field("shiftUpRPM", &DrivetrainSpec::shiftUpRPM)
      .range(1, 30000)
      .field("shiftDownRPM", &DrivetrainSpec::shiftDownRPM)
      .range(0, 30000)
      .field("shiftTime", &DrivetrainSpec::shiftTime)
      .range(0, 10)
      .field("maxSpeed", &DrivetrainSpec::maxSpeed)
      .range(0, 500)
      .field("maxReverseSpeed", &DrivetrainSpec::maxReverseSpeed)
      .range(0, 200)
      .field("coastForce", &DrivetrainSpec::coastForce)
      .range(0, 100000);
}

std::string DrivetrainSpec::fault() const {
  auto num = [](float v) { return std::to_string(static_cast<int>(v)); };
  if (!(idleRPM < maxRPM))
    return "idleRPM " + num(idleRPM) + " must be below maxRPM " + num(maxRPM);
  if (!(shiftDownRPM < shiftUpRPM))
    return "shiftDownRPM " + num(shiftDownRPM) + " must be below shiftUpRPM " + num(shiftUpRPM);
  // The drive is cut at maxRPM, so a shift point above it could not be reached under the engine's
  // own power.
  if (!(shiftUpRPM <= maxRPM))
    return "shiftUpRPM " + num(shiftUpRPM) + " must not be above maxRPM " + num(maxRPM);
  if (gearRatios.empty() || gearRatios.size() > kMaxGears)
    return std::to_string(gearRatios.size()) + " gear ratios: a gearbox has 1 to " +
           std::to_string(kMaxGears) + " forward gears";
  // The test is negated so that a NaN ratio, which fails both comparisons, is reported too.
  for (float r : gearRatios)
    if (!(r >= 0.01f && r <= kMaxGearRatio))
      return "every gear ratio must be from 0.01 to " +
             std::to_string(static_cast<int>(kMaxGearRatio));
  return {};
}

float Drivetrain::torqueShare(const DrivetrainSpec& spec, float rpm) {
  if (!(rpm < spec.maxRPM)) return 0;
  // Keeps the divisor below at 1 or more, and pulls a peak set above the rev limit down to it.
  // With the default spec 1900 rpm gives 0.6 + 0.4 * 0.5 = 0.8, and 4900 rpm gives 1 - 0.3 * 0.5 =
  // 0.85.
  const float peak = std::clamp(spec.peakRPM, 1.0f, spec.maxRPM);
  if (rpm <= peak) return 0.6f + 0.4f * std::max(rpm, 0.0f) / peak;
  const float past = spec.maxRPM > peak ? (rpm - peak) / (spec.maxRPM - peak) : 1.0f;
  return 1.0f - 0.3f * past;
}

// The result is positive for reverse too; update() puts the sign on the force. A forward gear
// needs at least one ratio, since an empty list would wrap the index, and update() returns before
// calling this without one.
float Drivetrain::ratioOf(const DrivetrainSpec& spec, int gear) const {
  if (gear <= 0) return spec.reverseRatio * spec.finalDrive;
  const size_t i = std::min(static_cast<size_t>(gear), spec.gearRatios.size()) - 1;
  return spec.gearRatios[i] * spec.finalDrive;
}

void Drivetrain::shiftAutomatically(const DrivetrainSpec& spec, float coupledRpm) {
  const int top = static_cast<int>(spec.gearRatios.size());
  if (coupledRpm < spec.shiftDownRPM && gear_ > 1) {
    // Straight down to the gear the road speed wants: a vehicle braked to a stop from fourth
    // pulls away in first, not after three shifts.
    const float wheelRpm = coupledRpm / ratioOf(spec, gear_);
    // With the default spec, 1000 rpm in fourth would be 1400 in third, still under 2000, and 2100
    // in second, so second is chosen.
    int g = gear_ - 1;
    while (g > 1 && wheelRpm * ratioOf(spec, g) < spec.shiftDownRPM) --g;
    gear_ = g;
    shiftLeft_ = spec.shiftTime;
    return;
  }
  // Only upshifts wait for the shift in progress; a downshift goes through at once and restarts
  // the timer.
  if (shiftLeft_ > 0) return;
  // The default gears leave room against hunting: 5200 rpm in first becomes about 3033 in second,
  // well above the 2000 that would shift back down.
  if (coupledRpm > spec.shiftUpRPM && gear_ < top) {
    ++gear_;
    shiftLeft_ = spec.shiftTime;
  }
}

DrivetrainOutput Drivetrain::update(const DrivetrainSpec& spec, const Pedals& pedals,
                                    float forwardSpeed, float wheelRadius, bool engineOn,
                                    bool automatic, float dt) {
  DrivetrainOutput out;
  const int top = static_cast<int>(spec.gearRatios.size());
  const float throttle = std::clamp(pedals.throttle, 0.0f, 1.0f);
  const float reverse = std::clamp(pedals.reverse, 0.0f, 1.0f);
  const float absSpeed = std::abs(forwardSpeed);
  const float radius = wheelRadius > 0.01f ? wheelRadius : 0.01f;
  if (top == 0) {
    neutral_ = true;
    rpm_ = 0;
    load_ = 0;
    out.coasting = true;
    out.hold = absSpeed < kHoldSpeed;
    return out;
  }
  // The spec may have fewer gears than the one used in the step before.
  gear_ = std::clamp(gear_, 0, top);

  float drive = 0;
  int direction = 0;
  if (automatic) {
    // With both pedals held the throttle wins and the reverse pedal is ignored.
    if (throttle > 0) {
      if (forwardSpeed < -kDirectionSpeed) {
        out.brake = throttle;
      } else {
        if (gear_ == 0) gear_ = 1;
        direction = 1;
        drive = throttle;
      }
    } else if (reverse > 0) {
      if (forwardSpeed > kDirectionSpeed) {
        out.brake = reverse;
      } else {
        gear_ = 0;
        direction = -1;
        drive = reverse;
      }
    }
    // Not driving, the box follows the way the vehicle rolls: reverse while it rolls back.
    if (drive == 0 && forwardSpeed < -kDirectionSpeed) gear_ = 0;
    if (drive == 0 && forwardSpeed > kDirectionSpeed && gear_ == 0) gear_ = 1;
    neutral_ = drive == 0 && out.brake == 0 && absSpeed < kHoldSpeed;
  } else {
    out.brake = reverse;
    if (!neutral_ && throttle > 0) {
      direction = gear_ == 0 ? -1 : 1;
      drive = throttle;
    }
  }
  // Only the drive is dropped: out.brake stays, so a pedal used as a brake still works with the
  // engine off.
  if (!engineOn) {
    drive = 0;
    direction = 0;
    if (automatic) neutral_ = true;
  }

  // The revolutions if the clutch did not slip: 10 m/s on 0.35 m wheels in the default first gear
  // (3.6 * 4.1) is about 4027 rpm. Shifting goes by this figure and not by rpm_, which launch slip
  // raises and smoothing delays.
  float coupled = absSpeed / radius * kRadPerSecToRpm * ratioOf(spec, gear_);
  if (automatic && gear_ >= 1) {
    const int before = gear_;
    shiftAutomatically(spec, coupled);
    if (gear_ != before) coupled = absSpeed / radius * kRadPerSecToRpm * ratioOf(spec, gear_);
  }

  float target = 0;
  if (engineOn) {
    if (neutral_) {
      // Only a manual gearbox can rev up here, to 80% of maxRPM at full throttle; an automatic one
      // is in neutral only with no pedal held, so it idles.
      target = spec.idleRPM + throttle * (0.8f * spec.maxRPM - spec.idleRPM);
    } else {
      target = std::max(coupled, spec.idleRPM);
      // The clutch slips while pulling away: the engine runs up to its launch speed at once.
      if (drive > 0 && coupled < spec.launchRPM)
        target = std::max(target, spec.idleRPM + drive * (spec.launchRPM - spec.idleRPM));
    }
    target = std::min(target, spec.maxRPM);
  }
  // The cap at 1 keeps a long step from overshooting the target; a step of 0.02 s closes 16% of
  // the gap.
  rpm_ += (target - rpm_) * std::min(1.0f, dt * 8.0f);

  float share = 0;
  if (drive > 0 && shiftLeft_ <= 0 && coupled < spec.maxRPM) {
    // rpm_ lags behind the wheels, so the higher of the two picks the point on the torque curve.
    share = torqueShare(spec, std::max(rpm_, coupled));
    float force = spec.maxTorque * share * ratioOf(spec, gear_) * spec.efficiency / radius * drive;
    const float limit = direction > 0 ? spec.maxSpeed : spec.maxReverseSpeed;
    // At 98 km/h with a limit of 100 the factor is 2 / 5 = 0.4; above the limit the clamp stops
    // the force from changing sign.
    force *= std::clamp((limit - absSpeed * 3.6f) / 5.0f, 0.0f, 1.0f);
    out.driveForce = static_cast<float>(direction) * force;
  }
  load_ += (drive * share * 100.0f - load_) * std::min(1.0f, dt * 6.0f);
  load_ = std::clamp(load_, 0.0f, 100.0f);
  // Counted down after the force is worked out, so the step that starts a shift already goes
  // without drive.
  if (shiftLeft_ > 0) shiftLeft_ -= dt;

  out.coasting = drive == 0 && out.brake == 0;
  out.hold = out.coasting && absSpeed < kHoldSpeed;
  return out;
}

void Drivetrain::shiftUp(const DrivetrainSpec& spec) {
  const int top = static_cast<int>(spec.gearRatios.size());
  // gear_ keeps its old value in neutral, so neutral_ must be tested first; leaving neutral
  // upwards picks first whatever gear was in before.
  if (neutral_) {
    neutral_ = false;
    gear_ = 1;
  } else if (gear_ == 0) {
    neutral_ = true;
  } else if (gear_ < top) {
    ++gear_;
  }
}

void Drivetrain::shiftDown() {
  if (neutral_) {
    neutral_ = false;
    gear_ = 0;
  } else if (gear_ == 1) {
    neutral_ = true;
  } else if (gear_ > 1) {
    --gear_;
  }
}

void Drivetrain::reset(const DrivetrainSpec& spec) {
  gear_ = spec.gearRatios.empty() ? 0 : 1;
  neutral_ = true;
  // update() eases the revolutions up from zero to idle once the engine is on.
  rpm_ = 0;
  load_ = 0;
  shiftLeft_ = 0;
}

}  // namespace eng
