#include "platform/vehicles/wheels_module.h"

#include <algorithm>

#include "platform/physics/rigidbody.h"
#include "platform/vehicles/vehicle_controller.h"

namespace eng {

namespace {

// Bullet runs a vehicle's action whatever its chassis does; a sleeping chassis needs no rays.
class WakefulRaycastVehicle : public btRaycastVehicle {
 public:
  using btRaycastVehicle::btRaycastVehicle;
  void updateAction(btCollisionWorld* world, btScalar dt) override {
    if (getRigidBody()->isActive()) btRaycastVehicle::updateAction(world, dt);
  }
};

// Below this (m/s, rad/s) a chassis counts as still.
constexpr btScalar kStill = 0.05f;

}  // namespace

void WheelsModule::attach(ModuleWorld& w) {
  body_ = w.bulletBody(chassis_);
  if (!body_ || chassis_.isKinematic() || !setup_.wheels || !setup_.suspension) return;
  const SuspensionSpec& s = *setup_.suspension;
  QueryFilter filter;
  filter.ignoreBody = &chassis_;
  filter.layerMask = setup_.groundLayers;
  raycaster_ = std::make_unique<ModuleVehicleRaycaster>(w, filter);
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = s.stiffness;
  tuning.m_suspensionCompression = s.compressionDamping;
  tuning.m_suspensionDamping = s.relaxationDamping;
  tuning.m_maxSuspensionTravelCm = s.maxTravel * 100;
  tuning.m_frictionSlip = setup_.stiffness;
  // The cap on a spring's push, in newtons: well above what the heaviest landing asks of it.
  const btScalar mass = body_->getInvMass() > 0 ? 1 / body_->getInvMass() : 1;
  tuning.m_maxSuspensionForce = mass * 9.81f * 4;
  vehicle_ = std::make_unique<WakefulRaycastVehicle>(tuning, body_, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);
  for (const WheelSetup& wheel : *setup_.wheels) {
    btWheelInfo& info =
        vehicle_->addWheel(w.bodyLocalPoint(chassis_, wheel.position), btVector3(0, -1, 0),
                           btVector3(-1, 0, 0), s.restLength, wheel.radius, tuning, wheel.steer);
    info.m_rollInfluence = s.rollInfluence;
  }
  io_.readings.assign(setup_.wheels->size(), WheelReading{});
  w.dynamicsWorld().addAction(vehicle_.get());
  restSeconds_ = 0;
}

void WheelsModule::detach(ModuleWorld& w) {
  if (vehicle_) w.dynamicsWorld().removeAction(vehicle_.get());
  vehicle_.reset();
  raycaster_.reset();
  body_ = nullptr;
  for (WheelReading& r : io_.readings) r.contact = false;
}

void WheelsModule::preStep(ModuleWorld& w, float dt) {
  if (!vehicle_) return;
  const int n = std::min(vehicle_->getNumWheels(), static_cast<int>(io_.commands.size()));
  for (int i = 0; i < n; ++i) {
    const WheelCommand& c = io_.commands[i];
    vehicle_->applyEngineForce(c.engineForce, i);
    // Bullet's brake is the most impulse the wheel's roll may be stopped by in one step.
    vehicle_->setBrake(c.brakeForce * dt, i);
    // Bullet turns the wheel about the up axis: a positive angle swings +Z toward +X, which is
    // to the right in the engine's frame.
    vehicle_->setSteeringValue(c.steering, i);
    vehicle_->getWheelInfo(i).m_frictionSlip = c.frictionSlip;
  }
  const btVector3 v = body_->getLinearVelocity();
  const btScalar speed = v.length();
  if (io_.dragCoefficient > 0 && speed > 0.01f)
    body_->applyCentralForce(-v * (speed * io_.dragCoefficient));
  if ((io_.wake || io_.driven) && !body_->isActive()) {
    body_->activate(true);
    w.markMoved();
  }
}

void WheelsModule::postStep(ModuleWorld& w, float dt) {
  if (!vehicle_ || !body_->isActive()) return;
  const int n = std::min(vehicle_->getNumWheels(), static_cast<int>(io_.readings.size()));
  for (int i = 0; i < n; ++i) {
    const btWheelInfo& info = vehicle_->getWheelInfo(i);
    WheelReading& r = io_.readings[i];
    r.contact = info.m_raycastInfo.m_isInContact;
    r.suspensionLength = info.m_raycastInfo.m_suspensionLength;
    r.rotation = info.m_rotation;
  }
  sleepAtRest(w, dt);
}

bool WheelsModule::resting(float dt) const {
  for (int i = 0; i < vehicle_->getNumWheels(); ++i)
    if (!vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact) return false;
  const btVector3 still = body_->getLinearVelocity() + body_->getGravity() * dt;
  return still.length() < kStill && body_->getAngularVelocity().length() < kStill;
}

void WheelsModule::sleepAtRest(ModuleWorld& w, float dt) {
  if (io_.driven || io_.wake || !resting(dt)) {
    restSeconds_ = 0;
    return;
  }
  restSeconds_ += dt;
  if (restSeconds_ < kSecondsToSleep) return;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  // Bullet keeps a body asleep only once it has been still for its own deactivation time.
  body_->setDeactivationTime(restSeconds_);
  body_->setActivationState(ISLAND_SLEEPING);
  w.markMoved();
  restSeconds_ = 0;
}

}  // namespace eng
