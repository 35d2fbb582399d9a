// 50 driven camper vans on flat ground, stepped at 0.02 s for 10 s: microseconds per vehicle per
// step through the engine (VehicleController with its drivetrain, brakes and steering, the
// wheels module and the engine's wheel ray caster, the physics world writing poses back) beside a
// bare Bullet world with the same vehicles set up directly, and heap allocations per steady
// step (operator new and Bullet's own allocator, counted apart).
//
// The bare world is the plainest use of Bullet for the same job: a static ground plane body, the
// same chassis box offset to the same centre of mass, a btRaycastVehicle each with the same four
// wheels and suspension, a constant engine force and steering, and the poses read back into an
// array each step. Its wheel rays pass their own chassis by in the broad phase, as the engine's
// do: Bullet's default ray caster tests every ray against the chassis it starts inside, which
// costs more than the rest of the vehicle together and would flatter the engine. Both fleets
// drive in the same circles, side by side and 12 m apart, so no two ever meet.
//
// BM_ParkedVehicles: the same 50 vans standing parked with nobody at the wheel for 10 s. Bullet
// alone never lets such a van sleep (a chassis resting on its springs carries a step's worth of
// gravity in its velocity, above any sleeping threshold), and it runs a vehicle's wheel rays
// whatever its chassis does. Both fleets therefore do what any game does with parked vehicles:
// a van that has stood still on all four wheels for two seconds is put to sleep, and a sleeping
// van's rays are not cast. The bare fleet does it in a few lines after each step.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "bullet_alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_drive_status.h"

namespace {

constexpr int kVehicles = 50;
constexpr float kDt = 0.02f;
constexpr int kSteps = 500;  // 10 s
constexpr int kWarm = 100;   // steps before the steady allocation count
constexpr int kCounted = 100;
constexpr float kSpacing = 12;
constexpr float kMass = 2400;
constexpr float kRadius = 0.36f;
constexpr float kRest = 0.3f;
const eng::Vec3 kBox(2.0f, 2.0f, 5.4f);
const eng::Vec3 kBoxCentre(0, 1.4f, 0);
const eng::Vec3 kCom(0, 0.45f, 0);
const eng::Vec3 kWheels[4] = {{-0.86f, 0.578f, 1.75f},
                              {0.86f, 0.578f, 1.75f},
                              {-0.86f, 0.578f, -1.65f},
                              {0.86f, 0.578f, -1.65f}};

eng::Vec3 startOf(int i) {
  return eng::Vec3(static_cast<float>(i % 10) * kSpacing, 0.05f,
                   static_cast<float>(i / 10) * kSpacing * 3);
}

// Bullet's default ray caster, less its own chassis.
class BareRaycaster : public btVehicleRaycaster {
 public:
  BareRaycaster(btDynamicsWorld& w, const btCollisionObject& self) : world_(w), self_(self) {}
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    struct Closest : btCollisionWorld::ClosestRayResultCallback {
      Closest(const btVector3& a, const btVector3& b, const btCollisionObject& s)
          : ClosestRayResultCallback(a, b), self(s) {}
      bool needsCollision(btBroadphaseProxy* p) const override {
        return p->m_clientObject != &self && ClosestRayResultCallback::needsCollision(p);
      }
      const btCollisionObject& self;
    } cb(from, to, self_);
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(cb.m_collisionObject);
    if (!body || !body->hasContactResponse()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btRigidBody*>(body);
  }

 private:
  btDynamicsWorld& world_;
  const btCollisionObject& self_;
};

// A parked van's wheels need no rays while its chassis sleeps.
class ParkableVehicle : public btRaycastVehicle {
 public:
  using btRaycastVehicle::btRaycastVehicle;
  void updateAction(btCollisionWorld* world, btScalar dt) override {
    if (getRigidBody()->isActive()) btRaycastVehicle::updateAction(world, dt);
  }
};

constexpr float kSecondsToSleep = 2;
constexpr btScalar kStill = 0.05f;  // m/s and rad/s: below this a chassis stands still

class BareFleet {
 public:
  explicit BareFleet(bool parked = false) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    ground_ = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &plane_, btVector3(0, 0, 0)));
    world_.addRigidBody(ground_.get());
    const btVector3 offset(kBoxCentre.x - kCom.x, kBoxCentre.y - kCom.y, kBoxCentre.z - kCom.z);
    chassis_.addChildShape(btTransform(btQuaternion::getIdentity(), offset), &box_);
    btVector3 inertia(0, 0, 0);
    chassis_.calculateLocalInertia(kMass, inertia);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = 30;
    tuning.m_suspensionCompression = 4.4f;
    tuning.m_suspensionDamping = 2.6f;
    tuning.m_maxSuspensionTravelCm = 25;
    tuning.m_frictionSlip = 1.2f;
    tuning.m_maxSuspensionForce = kMass * 9.81f * 4;
    for (int i = 0; i < kVehicles; ++i) {
      const eng::Vec3 p = startOf(i) + kCom;
      btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, &chassis_, inertia);
      info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
      info.m_angularDamping = 0.1f;
      auto body = std::make_unique<btRigidBody>(info);
      if (!parked) body->setActivationState(DISABLE_DEACTIVATION);
      world_.addRigidBody(body.get());
      auto caster = std::make_unique<BareRaycaster>(world_, *body);
      auto v = std::make_unique<ParkableVehicle>(tuning, body.get(), caster.get());
      v->setCoordinateSystem(0, 1, 2);
      for (const eng::Vec3& w : kWheels) {
        const btVector3 at(w.x - kCom.x, w.y - kCom.y, w.z - kCom.z);
        btWheelInfo& info2 = v->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), kRest,
                                         kRadius, tuning, w.z > 0);
        info2.m_rollInfluence = 0.1f;
      }
      for (int k = 0; k < 4; ++k) {
        if (parked) {
          v->setBrake(200, k);
          continue;
        }
        v->applyEngineForce(k >= 2 ? 2500.0f : 0.0f, k);
        v->setSteeringValue(k < 2 ? 0.05f : 0.0f, k);
      }
      world_.addAction(v.get());
      bodies_.push_back(std::move(body));
      casters_.push_back(std::move(caster));
      vehicles_.push_back(std::move(v));
    }
    poses_.resize(bodies_.size());
    resting_.assign(bodies_.size(), 0);
    parked_ = parked;
  }
  ~BareFleet() {
    for (auto& v : vehicles_) world_.removeAction(v.get());
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    world_.removeRigidBody(ground_.get());
  }
  BareFleet(const BareFleet&) = delete;
  BareFleet& operator=(const BareFleet&) = delete;

  void step() {
    world_.stepSimulation(kDt, 0, kDt);
    for (size_t i = 0; i < bodies_.size(); ++i) poses_[i] = bodies_[i]->getWorldTransform();
    benchmark::DoNotOptimize(poses_.data());
    if (parked_) sleepAtRest();
  }
  int sleeping() const {
    return static_cast<int>(std::count_if(bodies_.begin(), bodies_.end(), [](const auto& b) {
      return b->getActivationState() == ISLAND_SLEEPING;
    }));
  }
  float speedOf(int i) const {
    return bodies_[static_cast<size_t>(i)]->getLinearVelocity().length() * 3.6f;
  }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  btStaticPlaneShape plane_{btVector3(0, 1, 0), 0};
  btBoxShape box_{btVector3(kBox.x / 2, kBox.y / 2, kBox.z / 2)};
  btCompoundShape chassis_;
  std::unique_ptr<btRigidBody> ground_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<BareRaycaster>> casters_;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles_;
  std::vector<btTransform> poses_;
  std::vector<float> resting_;  // seconds each van has stood still
  bool parked_ = false;

  // Still on all four wheels for two seconds: asleep, its velocity (a step of gravity that the
  // springs take back each step) dropped.
  void sleepAtRest() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
      btRigidBody& b = *bodies_[i];
      if (!b.isActive()) continue;
      const btRaycastVehicle& v = *vehicles_[i];
      bool still = (b.getLinearVelocity() + b.getGravity() * kDt).length() < kStill &&
                   b.getAngularVelocity().length() < kStill;
      for (int k = 0; k < v.getNumWheels() && still; ++k)
        still = v.getWheelInfo(k).m_raycastInfo.m_isInContact;
      resting_[i] = still ? resting_[i] + kDt : 0;
      if (resting_[i] < kSecondsToSleep) continue;
      b.setLinearVelocity(btVector3(0, 0, 0));
      b.setAngularVelocity(btVector3(0, 0, 0));
      b.setDeactivationTime(resting_[i]);
      b.setActivationState(ISLAND_SLEEPING);
      resting_[i] = 0;
    }
  }
};

class EngineFleet {
 public:
  explicit EngineFleet(bool parked = false) {
    e_.time().setFixedDelta(kDt);
    e_.createObject("Ground")->addComponent<eng::PlaneCollider>();
    for (int i = 0; i < kVehicles; ++i) {
      eng::SceneObject* o = e_.createObject("Van");
      o->transform().setPosition(startOf(i));
      auto* rb = o->addComponent<eng::Rigidbody>();
      rb->setMass(kMass);
      rb->setAngularDrag(0.1f);
      auto* box = o->addComponent<eng::BoxCollider>();
      box->setSize(kBox);
      box->setCenter(kBoxCentre);
      auto* st = o->addComponent<eng::VehicleDriveStatus>();
      st->vehicleStatus = parked ? eng::VehicleStatus::EmptyOff : eng::VehicleStatus::Player;
      auto* c = o->addComponent<eng::VehicleController>();
      c->centerOfMass = kCom;
      c->suspension.relaxationDamping = 2.6f;
      c->drivetrain.maxTorque = 210;
      for (const eng::Vec3& w : kWheels) {
        eng::WheelSetup ws;
        ws.position = w;
        ws.radius = kRadius;
        ws.steer = w.z > 0;
        ws.drive = ws.handbrake = w.z < 0;
        c->wheels.push_back(ws);
      }
      c->setWheels(c->wheels);  // applied once, as scene data does
      if (!parked) {
        eng::DriverInput in;
        in.throttle = 1;
        in.steer = 0.2f;
        c->setDriverInput(in);
      }
      controllers_.push_back(c);
      bodies_.push_back(rb);
    }
    e_.system<eng::PhysicsWorld>().syncTransforms();
  }
  void step() {
    e_.step(kDt);
    ++steps_;
  }
  bool ok() const {
    const double expected = static_cast<double>(steps_) * kDt;
    const double fixed = e_.time().fixedTime();
    return fixed > expected - 0.5 * kDt && fixed < expected + 0.5 * kDt;
  }
  float speedOf(int i) const { return controllers_[static_cast<size_t>(i)]->speed; }
  int sleeping() const {
    return static_cast<int>(std::count_if(bodies_.begin(), bodies_.end(),
                                          [](const eng::Rigidbody* b) { return b->isSleeping(); }));
  }

 private:
  eng::Engine e_;
  std::vector<eng::VehicleController*> controllers_;
  std::vector<eng::Rigidbody*> bodies_;
  long steps_ = 0;
};

double secondsOf(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

struct Run {
  double seconds = 0;
  double newPerStep = 0;
  double bulletPerStep = 0;
  float lastSpeed = 0;
};

// Ten seconds of driving, timed whole; allocations counted over a stretch once every vehicle is
// under way.
template <class Fleet>
Run drive(Fleet& f) {
  Run r;
  std::size_t news = 0, bullets = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kSteps; ++i) {
    if (i == kWarm) {
      news = bench::allocationCount();
      bullets = bench::bulletAllocationCount();
    }
    f.step();
    if (i == kWarm + kCounted - 1) {
      r.newPerStep = static_cast<double>(bench::allocationCount() - news) / kCounted;
      r.bulletPerStep = static_cast<double>(bench::bulletAllocationCount() - bullets) / kCounted;
    }
  }
  r.seconds = secondsOf(std::chrono::steady_clock::now() - t0);
  r.lastSpeed = f.speedOf(0);
  return r;
}

// Each iteration makes both fleets afresh and drives each for ten seconds, the two interleaved so
// that drift in the machine's speed touches both alike.
void BM_DrivenVehicles(benchmark::State& state) {
  Run bare, engine;
  for (auto _ : state) {
    Run b, en;
    {
      BareFleet f;
      b = drive(f);
    }
    {
      EngineFleet f;
      en = drive(f);
      if (!f.ok()) state.SkipWithError("the engine did not run one fixed step per frame");
    }
    if (en.lastSpeed < 30) state.SkipWithError("the engine's vans did not get going");
    bare.seconds += b.seconds;
    engine.seconds += en.seconds;
    bare.newPerStep = std::max(bare.newPerStep, b.newPerStep);
    bare.bulletPerStep = std::max(bare.bulletPerStep, b.bulletPerStep);
    engine.newPerStep = std::max(engine.newPerStep, en.newPerStep);
    engine.bulletPerStep = std::max(engine.bulletPerStep, en.bulletPerStep);
    bare.lastSpeed = b.lastSpeed;
    engine.lastSpeed = en.lastSpeed;
    state.SetIterationTime(b.seconds + en.seconds);
  }
  const double vehicleSteps = static_cast<double>(state.iterations()) * kSteps * kVehicles;
  state.counters["bare_us_per_vehicle_step"] = bare.seconds * 1e6 / vehicleSteps;
  state.counters["engine_us_per_vehicle_step"] = engine.seconds * 1e6 / vehicleSteps;
  state.counters["engine_over_bare"] = engine.seconds / bare.seconds;
  // The worst iteration's figures: a steady step should allocate nothing at all.
  state.counters["bare_new_per_step"] = bare.newPerStep;
  state.counters["bare_btalloc_per_step"] = bare.bulletPerStep;
  state.counters["engine_new_per_step"] = engine.newPerStep;
  state.counters["engine_btalloc_per_step"] = engine.bulletPerStep;
  state.counters["bare_kmh_at_10s"] = bare.lastSpeed;
  state.counters["engine_kmh_at_10s"] = engine.lastSpeed;
}
BENCHMARK(BM_DrivenVehicles)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both parked fleets afresh each iteration, interleaved as above.
void BM_ParkedVehicles(benchmark::State& state) {
  double bare = 0, engine = 0;
  for (auto _ : state) {
    Run b, en;
    {
      BareFleet f(/*parked=*/true);
      b = drive(f);
      if (f.sleeping() != kVehicles) state.SkipWithError("not every bare parked van went to sleep");
    }
    {
      EngineFleet f(/*parked=*/true);
      en = drive(f);
      if (f.sleeping() != kVehicles) state.SkipWithError("not every parked van went to sleep");
    }
    bare += b.seconds;
    engine += en.seconds;
    state.SetIterationTime(b.seconds + en.seconds);
  }
  const double vehicleSteps = static_cast<double>(state.iterations()) * kSteps * kVehicles;
  state.counters["bare_us_per_vehicle_step"] = bare * 1e6 / vehicleSteps;
  state.counters["engine_us_per_vehicle_step"] = engine * 1e6 / vehicleSteps;
  state.counters["engine_over_bare"] = engine / bare;
}
BENCHMARK(BM_ParkedVehicles)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
