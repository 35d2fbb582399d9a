/*
 * Turns a driver's pedals into forces on each wheel once per fixed step. onEnable puts a wheels
 * module into the physics world; from then on the two sides share io_, with commands written here
 * and readings read back, both indexed like wheels. A fixed step picks the input, clamps it,
 * measures speed, runs the drivetrain and lets command() fill in the wheels, in that order, since
 * each stage uses the one before. onUpdate only poses the wheel visuals from the latest readings.
 * Changing what the module is built from means taking it down and building it again.
 */
#include "platform/vehicles/vehicle_controller.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/audio.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/driving_input.h"
#include "platform/vehicles/vehicle_drive_status.h"
#include "platform/vehicles/wheels_module.h"

namespace eng {

// The limits below are far past every vehicle the game has (a bus of eleven tonnes on wheels of
// 0.5 m) and short of where the solver stops making sense: a wheel of 1e30 m, a centre of mass a
// kilometre off, ten thousand wheels, gear ratios by the hundred thousand all loaded before.
void WheelSetup::describe(RecordBuilder<WheelSetup>& b) {
  b.field("position", &WheelSetup::position)
      .range(-20, 20)
      .field("radius", &WheelSetup::radius)
      .range(0.05, 3)
      .field("steer", &WheelSetup::steer)
      .field("drive", &WheelSetup::drive)
      .field("handbrake", &WheelSetup::handbrake)
      .field("visual", &WheelSetup::visual);
}

void SuspensionSpec::describe(RecordBuilder<SuspensionSpec>& b) {
  b.field("restLength", &SuspensionSpec::restLength)
      .range(0.01, 2)
      .field("stiffness", &SuspensionSpec::stiffness)
      .range(0.1, 1000)
      .field("compressionDamping", &SuspensionSpec::compressionDamping)
      .range(0, 100)
      .field("relaxationDamping", &SuspensionSpec::relaxationDamping)
      .range(0, 100)
      .field("maxTravel", &SuspensionSpec::maxTravel)
      .range(0.01, 2)
      .field("rollInfluence", &SuspensionSpec::rollInfluence)
      .range(0, 1);
}

void VehicleController::describe(TypeBuilder& t) {
  // What the wheels module is built from goes through setters: a change rebuilds it.
  t.field("wheels", &VehicleController::wheels, &VehicleController::setWheels)
      .rule("wheels", &VehicleController::wheelsFault)
      .field("suspension", &VehicleController::suspension, &VehicleController::setSuspension)
      .field("drivetrain", &VehicleController::drivetrain)
      .rule("drivetrain", &VehicleController::drivetrainFault)
      .field("centerOfMass", &VehicleController::centerOfMass, &VehicleController::setCenterOfMass)
      .range(-20, 20)
      .field("brakePower", &VehicleController::brakePower)
      .range(0, 1000000)
      .field("stiffness", &VehicleController::stiffness)
      .range(0.01, 100)
      .field("handbrakeGrip", &VehicleController::handbrakeGrip)
      .range(0, 1)
      .field("maxSteerAngle", &VehicleController::maxSteerAngle)
      .range(0, 80)
      .field("fullLockSpeed", &VehicleController::fullLockSpeed)
      .range(0, 1000)
      .field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle)
      .range(0, 80)
      .field("steerSpeed", &VehicleController::steerSpeed)
      .range(0.1, 10000)
      .field("dragCoefficient", &VehicleController::dragCoefficient)
      .range(0, 1000)
      .field("automaticGear", &VehicleController::automaticGear)
      .field("fuelEmpty", &VehicleController::fuelEmpty)
      .field("groundLayers", &VehicleController::groundLayers, &VehicleController::setGroundLayers)
      .field("horn", &VehicleController::horn)
      .field("headlights", &VehicleController::headlights)
      .field("backLights", &VehicleController::backLights)
      .state("speed", &VehicleController::speed)
      .state("motorRPM", &VehicleController::motorRPM)
      .state("currentGear", &VehicleController::currentGear)
      .state("neutralGear", &VehicleController::neutralGear)
      .state("powerShift", &VehicleController::powerShift)
      .state("steerAngle", &VehicleController::steerAngle)
      .state("wheelsOnGround", &VehicleController::wheelsOnGround)
      .state("headlightsOn", &VehicleController::headlightsOn)
      .op("ShiftUp", &VehicleController::ShiftUp)
      .op("ShiftDown", &VehicleController::ShiftDown)
      .op("Horn", &VehicleController::Horn)
      .op("SetHeadlights", &VehicleController::SetHeadlights)
      .op("ToggleHeadlights", &VehicleController::ToggleHeadlights)
      .op("SetFuelEmpty", &VehicleController::SetFuelEmpty);
}

std::string VehicleController::drivetrainFault() const {
  return drivetrain.fault();
}

// An empty string means no fault; otherwise the text says what is wrong, as in "0 wheels: a
// vehicle has 1 to 16".
std::string VehicleController::wheelsFault() const {
  if (wheels.empty() || wheels.size() > kMaxWheels)
    return std::to_string(wheels.size()) + " wheels: a vehicle has 1 to " +
           std::to_string(kMaxWheels);
  return {};
}

void VehicleController::setWheels(std::vector<WheelSetup> w) {
  wheels = std::move(w);
  rebuild();
}

void VehicleController::setSuspension(SuspensionSpec s) {
  suspension = s;
  rebuild();
}

void VehicleController::setCenterOfMass(Vec3 c) {
  centerOfMass = c;
  rebuild();
}

void VehicleController::setGroundLayers(int mask) {
  groundLayers = mask;
  rebuild();
}

// On a disabled vehicle the setters only store the value and the next onEnable picks it up. On an
// enabled one the module goes before onEnable resizes the io_ lists, and the drivetrain is reset
// along the way, so a change in mid-drive loses the gear and engine speed.
void VehicleController::rebuild() {
  if (!isActiveAndEnabled()) return;
  onDisable();
  onEnable();
}

VehicleController::~VehicleController() = default;

Rigidbody* VehicleController::rigidbody() const {
  return body_.get();
}

// Looked up on first use and then kept. While the object has no such component each call looks
// again, so one added later is still found.
VehicleDriveStatus* VehicleController::status() const {
  if (!status_) status_ = object().getComponent<VehicleDriveStatus>();
  return status_.get();
}

void VehicleController::onEnable() {
  Rigidbody* rb = object().getComponent<Rigidbody>();
  if (!rb) {
    Log::error("VehicleController on \"" + object().path() +
               "\" needs a Rigidbody on the same object; it will not drive");
    return;
  }
  body_ = rb;
  rb->setCenterOfMass(centerOfMass);
  // One command and one reading per wheel, in the order of wheels. They must be sized before the
  // module is made, because it is handed io_.
  io_.commands.assign(wheels.size(), WheelCommand{});
  io_.readings.assign(wheels.size(), WheelReading{});
  WheelsModuleSetup setup;
  setup.wheels = &wheels;
  setup.suspension = &suspension;
  setup.stiffness = stiffness;
  setup.groundLayers = static_cast<LayerMask>(groundLayers);
  module_ = addPhysicsModule(engine().system<PhysicsWorld>(),
                             std::make_unique<WheelsModule>(*rb, io_, setup), {rb});
  // The lights' state is forgotten as well, so the next fixed step sets every back light even if
  // the wanted state equals the old one.
  drive_.reset(drivetrain);
  backLitKnown_ = false;
}

void VehicleController::onDisable() {
  module_.reset();
  // With the module gone nothing refreshes the readings; without this wheelsOnGround would go on
  // reporting the last contacts.
  for (WheelReading& r : io_.readings) r.contact = false;
}

// The input is stored as given and reused on every fixed step until replaced; clamping happens in
// onFixedUpdate.
void VehicleController::setDriverInput(const DriverInput& in) {
  externalInput_ = in;
  external_ = true;
}

void VehicleController::releaseDriver() {
  externalInput_ = DriverInput{};
  external_ = false;
}

// EmptyOff is tested before the external driver, so a vehicle that is switched off ignores
// setDriverInput. engineOn is false for that status alone: a parked vehicle with any other status
// gets the handbrake with its engine running.
DriverInput VehicleController::gatherInput(bool& engineOn) const {
  const VehicleDriveStatus* st = status();
  const VehicleStatus s = st ? st->vehicleStatus : VehicleStatus::Player;
  engineOn = s != VehicleStatus::EmptyOff;
  DriverInput parked;
  parked.handbrake = true;
  if (s == VehicleStatus::EmptyOff) return parked;
  if (external_) return externalInput_;
  if (s == VehicleStatus::Player) {
    const DrivingInput* di = engine().findSystem<DrivingInput>();
    if (di && di->driving) {
      DriverInput in;
      in.throttle = di->accelFwd;
      in.reverse = di->accelBack;
      in.steer = di->steerAmount;
      in.handbrake = di->brake;
      return in;
    }
  }
  return parked;
}

// Only the part of the velocity along the nose: a pure sideways slide gives 0 here, while the
// speed field counts it.
float VehicleController::forwardSpeed() const {
  const Rigidbody* rb = body_.get();
  if (!rb) return 0;
  return glm::dot(rb->velocity(), transform().forward());
}

int VehicleController::wheelsOnGround() const {
  int n = 0;
  for (const WheelReading& r : io_.readings) n += r.contact;
  return n;
}

void VehicleController::onFixedUpdate() {
  Rigidbody* rb = body_.get();
  if (!rb || !rb->isActiveAndEnabled()) return;
  const float dt = engine().time().fixedDelta();
  bool engineOn = true;
  DriverInput in = gatherInput(engineOn);
  const VehicleDriveStatus* st = status();
  // Goes by the status or an external driver, not by the pedals: a Player vehicle counts as driven
  // even while the parked input is in use.
  io_.driven = external_ || !st || st->vehicleStatus == VehicleStatus::Player ||
               st->vehicleStatus == VehicleStatus::AI;
  // External input can hold anything. A footBrake of 2 would otherwise ask command() for twice
  // brakePower, and a steer of 2 for twice the lock.
  in.throttle = std::clamp(in.throttle, 0.0f, 1.0f);
  in.reverse = std::clamp(in.reverse, 0.0f, 1.0f);
  in.steer = std::clamp(in.steer, -1.0f, 1.0f);
  in.footBrake = std::clamp(in.footBrake, 0.0f, 1.0f);
  // Done before command(), so with an empty tank the throttle does not raise io_.wake either.
  if (fuelEmpty) {
    in.throttle = 0;
    in.reverse = 0;
  }
  const float fwd = rb->isKinematic() ? 0 : forwardSpeed();
  // Across the ground only: a chassis resting on its springs carries a step's worth of gravity
  // in its vertical velocity between steps, which is no speed at all.
  const Vec3 v = rb->isKinematic() ? Vec3(0) : rb->velocity();
  const Vec3 up = transform().up();
  // Takes out the part along the vehicle's own up axis, then turns m/s into km/h. Level, with a
  // velocity of (3, -0.2, 4), what is left is (3, 0, 4): 5 m/s, or 18 km/h.
  speed = glm::length(v - up * glm::dot(v, up)) * 3.6f;

  // The drivetrain takes a single radius, that of the first driven wheel in the list; 0.35 stands
  // in when no wheel drives.
  float radius = 0.35f;
  for (const WheelSetup& w : wheels)
    if (w.drive) {
      radius = w.radius;
      break;
    }
  Pedals pedals;
  pedals.throttle = in.throttle;
  pedals.reverse = in.reverse;
  const DrivetrainOutput out =
      drive_.update(drivetrain, pedals, fwd, radius, engineOn, automaticGear, dt);
  // Needs this step's speed, set above, for the steering lock.
  command(in, out, dt);

  motorRPM = drive_.rpm();
  currentGear = drive_.gear();
  neutralGear = drive_.neutral();
  powerShift = drive_.load();
  applied_ = in;

  // The handbrake lights the lamps only above 1 km/h, otherwise the parked input would keep them
  // lit on a standing vehicle.
  const bool braking = out.brake > 0 || in.footBrake > 0 || (in.handbrake && speed > 1);
  const bool reversing = currentGear == 0 && !neutralGear && out.driveForce < 0;
  setBackLit(braking || reversing);
}

void VehicleController::command(const DriverInput& in, const DrivetrainOutput& out, float dt) {
  const int n = static_cast<int>(wheels.size());
  // wheels is public and can change without setWheels, so the list is matched to it here before
  // the loop indexes both.
  io_.commands.resize(wheels.size());
  if (n == 0) return;
  // Stays 0 when no wheel drives, but the division below is reached only for a drive wheel, when
  // it is at least 1. Wheels held by the handbrake still count: with 4000 N over four driven
  // wheels and two held, the other two get 1000 N each, not 2000.
  int driven = 0;
  for (const WheelSetup& w : wheels) driven += w.drive;
  const float perWheel = 1.0f / static_cast<float>(n);
  // The stronger of the drivetrain's braking and the foot brake, not their sum, so using both at
  // once does not double the brake.
  const float footShare = std::max(out.brake, in.footBrake);
  const float coast = out.coasting ? drivetrain.coastForce * perWheel : 0;

  // Less lock at speed, so a full steer at 90 km/h is a lane change and not a spin; all of it
  // at a walking pace and just above, where a driver winds round hedges and into bays.
  const float t = std::clamp(
      (speed - fullLockSpeed) / std::max(1.0f, drivetrain.maxSpeed - fullLockSpeed), 0.0f, 1.0f);
  // With the default angles of 35 and 8 degrees, halfway between fullLockSpeed and maxSpeed (t =
  // 0.5) the lock is 35 - 27 * 0.5 = 21.5 degrees. The divisor above is kept at 1 or more, so a
  // maxSpeed at or below fullLockSpeed cannot divide by zero.
  const float lock = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * t;
  const float target = in.steer * lock;
  const float step = steerSpeed * dt;
  // The wheels approach the target by at most one step. At 160 degrees per second and a step of
  // 0.02 s that is 3.2 degrees, so going from straight to 35 takes 11 steps.
  steerAngle += std::clamp(target - steerAngle, -step, step);

  for (int i = 0; i < n; ++i) {
    const WheelSetup& w = wheels[i];
    WheelCommand& c = io_.commands[i];
    const bool handOn = in.handbrake && w.handbrake;
    // The handbrake declutches the wheels it holds.
    c.engineForce = w.drive && !handOn ? out.driveForce / static_cast<float>(driven) : 0;
    // Brake torques act at the tyre's radius.
    const float torqueToForce = 1.0f / std::max(w.radius, 0.05f);
    // The largest demand wins; they are never added. At 2500 N m and a radius of 0.35 m a full
    // pedal gives about 7143 N, and the hold below half of that. coast is already a force, so it
    // is not divided by the radius.
    float brake = std::max(coast, brakePower * footShare * torqueToForce);
    if (out.hold) brake = std::max(brake, brakePower * 0.5f * torqueToForce);
    if (handOn) brake = std::max(brake, brakePower * torqueToForce);
    c.brakeForce = brake;
    c.steering = w.steer ? steerAngle * kDeg2Rad : 0;
    // Written every step, which is why stiffness and handbrakeGrip need no rebuild. With the
    // defaults a held wheel has 1.2 * 0.4 = 0.48.
    c.frictionSlip = stiffness * (handOn ? handbrakeGrip : 1.0f);
  }
  io_.dragCoefficient = dragCoefficient;
  // The handbrake is left out on purpose of this test: the parked input, which is handbrake alone,
  // leaves wake false.
  io_.wake = in.throttle > 0 || in.reverse > 0 || in.footBrake > 0 || in.steer != 0;
}

void VehicleController::onUpdate() {
  // The readings are sized in onEnable, so they can be fewer than wheels, or none before the first
  // enable.
  const size_t n = std::min(wheels.size(), io_.readings.size());
  for (size_t i = 0; i < n; ++i) {
    SceneObject* v = wheels[i].visual.get();
    if (!v) continue;
    const WheelReading& r = io_.readings[i];
    Vec3 p = wheels[i].position;
    // The wheel centre hangs below the mount by the spring's present length, or by the rest length
    // in the air: a mount at y 0.5 with a rest length of 0.3 puts it at 0.2.
    p.y -= r.contact ? r.suspensionLength : suspension.restLength;
    const float yaw = wheels[i].steer ? steerAngle * kDeg2Rad : 0;
    // The spin is applied first and the steering second, so the axle turns with the steering. The
    // other way round, a steered wheel would wobble as it rolls.
    const Quat q = glm::angleAxis(yaw, kUp) * glm::angleAxis(r.rotation, kRight);
    v->transform().setLocalPosition(p);
    v->transform().setLocalRotation(q);
  }
}

// Called each fixed step, so the lamps are touched only when the state changes or is not yet
// known.
void VehicleController::setBackLit(bool on) {
  if (backLitKnown_ && backLit_ == on) return;
  backLitKnown_ = true;
  backLit_ = on;
  for (ObjectRef& l : backLights)
    if (SceneObject* o = l.get()) o->setActive(on);
}

void VehicleController::ShiftUp() {
  if (!automaticGear) drive_.shiftUp(drivetrain);
}

void VehicleController::ShiftDown() {
  if (!automaticGear) drive_.shiftDown();
}

void VehicleController::Horn(bool pressed) {
  AudioSource* h = horn.get();
  if (!h) return;
  // Checking isPlaying lets callers repeat the same press every frame without restarting the
  // sound.
  if (pressed && !h->isPlaying()) h->play();
  if (!pressed && h->isPlaying()) h->stop();
}

// Nothing here runs on enable: lamps stay as the scene has them until the first call, while
// headlightsOn_ starts as false.
void VehicleController::SetHeadlights(bool on) {
  headlightsOn_ = on;
  for (ObjectRef& l : headlights)
    if (SceneObject* o = l.get()) o->setActive(on);
}

void VehicleController::ToggleHeadlights() {
  SetHeadlights(!headlightsOn_);
}

// Clears the gearbox, engine and steering only; the body keeps its velocity and the wheels module
// stays in place.
void VehicleController::resetDrivetrain() {
  drive_.reset(drivetrain);
  steerAngle = 0;
}

}  // namespace eng
