/*
 * Gathers the stored button flags, the tilt or on-screen wheel and the named input axes into one
 * DriverInput per fixed step and passes it to the vehicle. The press operations only set flags,
 * which onFixedUpdate reads on its next run, taking the device's share of the steer from
 * steering(). GroundCheck stands apart from that path: it moves the object directly and clears its
 * motion.
 */
#include "platform/vehicles/mobile_car_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/touch/steering_wheel.h"
#include "platform/vehicles/mobile_controls.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_drive_status.h"

namespace eng {

void MobileCarController::describe(TypeBuilder& t) {
  t.field("controlEnabled", &MobileCarController::controlEnabled)
      .field("steeringWheel", &MobileCarController::steeringWheel)
      .field("tiltSensitivity", &MobileCarController::tiltSensitivity)
      .atLeast(0)
      .field("steerAxis", &MobileCarController::steerAxis)
      .field("pedalAxis", &MobileCarController::pedalAxis)
      .field("handbrakeKey", &MobileCarController::handbrakeKey)
      .state("steering", &MobileCarController::steering)
      .op("Throttle", &MobileCarController::Throttle)
      .op("Brake", &MobileCarController::Brake)
      .op("SteerLeft", &MobileCarController::SteerLeft)
      .op("SteerRight", &MobileCarController::SteerRight)
      .op("Handbrake", &MobileCarController::Handbrake)
      .op("SetControlEnabled", &MobileCarController::SetControlEnabled)
      .op("GroundCheck", &MobileCarController::GroundCheck);
}

// Searches the object on first use and keeps the result; while the kept reference is empty each
// call searches again, so a vehicle component added later is still found.
VehicleController* MobileCarController::vehicle() const {
  if (!vehicle_) vehicle_ = object().getComponent<VehicleController>();
  return vehicle_.get();
}

void MobileCarController::onEnable() {
  claimForPlayer(object());
}

void MobileCarController::onDisable() {
  if (VehicleController* v = vehicle()) v->releaseDriver();
}

float MobileCarController::steering() const {
  float s = 0;
  const MobileControls& controls = engine().system<MobileControls>();
  switch (controls.controllerType) {
    case MobileControllerType::Gyro: {
      // With tiltZero 0.1 and tiltSensitivity 2.5, a reading of 0.3 gives (0.3 - 0.1) * 2.5 = 0.5,
      // half lock.
      s = std::clamp(
          (engine().system<Input>().acceleration().x - controls.tiltZero) * tiltSensitivity, -1.0f,
          1.0f);
      const float dz = std::clamp(controls.tiltDeadZone, 0.0f, 0.5f);
      // What lies past the dead zone is stretched back to the full range, so the steer starts from
      // 0 at its edge instead of jumping: with dz 0.2, 0.6 becomes 0.4 / 0.8 = 0.5 and 1 stays 1.
      // The cap of 0.5 on dz keeps the divisor well away from zero.
      if (dz > 0) s = std::abs(s) <= dz ? 0.0f : std::copysign((std::abs(s) - dz) / (1 - dz), s);
      break;
    }
    case MobileControllerType::SteeringWheel:
      if (const SteeringWheel* w = steeringWheel.get()) s = w->value();
      break;
    case MobileControllerType::TouchScreen:
      // Both buttons held cancel out to straight ahead.
      s = (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
      break;
  }
  return std::clamp(s, -1.0f, 1.0f);
}

void MobileCarController::onFixedUpdate() {
  VehicleController* v = vehicle();
  if (!v) return;
  DriverInput in;
  if (!controlEnabled) {
    in.handbrake = true;
    v->setDriverInput(in);
    return;
  }
  const Input& keys = engine().system<Input>();
  const float pedal = keys.axis(pedalAxis);
  // The pedal axis is split by sign: -0.4 gives reverse 0.4 here and loses to 0 in the throttle
  // below. A held brake button counts as full reverse.
  in.reverse = std::max(brake_ ? 1.0f : 0.0f, -pedal);
  in.steer = std::clamp(steering() + keys.axis(steerAxis), -1.0f, 1.0f);
  in.handbrake = handbrake_ || keys.key(handbrakeKey);
  // Depends on in.reverse and in.handbrake, so both must be filled in first.
  const bool autoGas =
      engine().system<MobileControls>().autoAccelerate && in.reverse == 0 && !in.handbrake;
  in.throttle = std::max(throttle_ || autoGas ? 1.0f : 0.0f, pedal);
  v->setDriverInput(in);
}

void MobileCarController::GroundCheck() {
  VehicleController* v = vehicle();
  Rigidbody* rb = v ? v->rigidbody() : object().getComponent<Rigidbody>();
  Transform& t = transform();
  // Only the heading is kept, which drops pitch and roll. A vehicle standing on its nose has
  // almost no flat heading to normalize, so it gets the identity rotation.
  Vec3 heading = t.forward();
  heading.y = 0;
  const Quat upright =
      glm::length(heading) > 1e-4f ? lookRotation(glm::normalize(heading)) : identityQuat();
  Vec3 at = t.position();
  QueryFilter filter;
  // The ray starts 5 above the position, so it can find ground the vehicle has sunk into, and ends
  // 45 below it. Without this filter it could hit the vehicle itself.
  filter.ignoreBody = rb;
  if (const auto hit =
          engine().system<PhysicsWorld>().raycast(at + Vec3(0, 5, 0), Vec3(0, -1, 0), 50, filter))
    at.y = hit->point.y;
  t.setPositionAndRotation(at, upright);
  // Speed left over from before the move would carry the vehicle off its new pose.
  if (rb) {
    rb->setVelocity(Vec3(0));
    rb->setAngularVelocity(Vec3(0));
  }
  if (v) v->resetDrivetrain();
}

}  // namespace eng
