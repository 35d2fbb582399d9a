// 1,000 boxes of 1 m dropped in a 10 x 10 x 10 grid onto a plane, stepped at 1/60 s, in a bare
// Bullet world and through the engine: microseconds per step over the first second for each and
// their ratio, the same once the pile has come to rest, and heap allocations per steady step
// (operator new and Bullet's own allocator, counted apart).
//
// The bare world is the fastest plain use of Bullet for the same bodies: one shared box shape,
// no motion states, default collision configuration, the poses read back into an array each
// step (what any game must do with them). Its bodies get the engine's sleeping thresholds and
// angular drag, so both worlds simulate the same motion and come to rest alike.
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

namespace {

constexpr int kSide = 10;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kFirstSecond = 60;
constexpr int kSettle = 240;  // steps before the "steady" figures: the pile is at rest by then
constexpr int kSteadySteps = 60;
constexpr float kSpacing = 1.5f;  // centre to centre: half a metre between neighbours

template <class Fn>
void eachGridPoint(const Fn& fn) {
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j)
      for (int k = 0; k < kSide; ++k)
        fn((static_cast<float>(i) - 4.5f) * kSpacing, 1.0f + static_cast<float>(j) * kSpacing,
           (static_cast<float>(k) - 4.5f) * kSpacing);
}

class BareWorld {
 public:
  BareWorld() {
    world_.setGravity(btVector3(0, -9.81f, 0));
    ground_ = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &plane_, btVector3(0, 0, 0)));
    world_.addRigidBody(ground_.get());
    btVector3 inertia(0, 0, 0);
    box_.calculateLocalInertia(1, inertia);
    eachGridPoint([&](float x, float y, float z) {
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &box_, inertia);
      info.m_startWorldTransform.setOrigin(btVector3(x, y, z));
      info.m_angularDamping = 0.05f;
      info.m_linearSleepingThreshold = 0.1f;
      info.m_angularSleepingThreshold = 0.1f;
      auto body = std::make_unique<btRigidBody>(info);
      world_.addRigidBody(body.get());
      boxes_.push_back(std::move(body));
    });
    poses_.resize(boxes_.size());
  }
  ~BareWorld() {
    for (auto& b : boxes_) world_.removeRigidBody(b.get());
    world_.removeRigidBody(ground_.get());
  }
  BareWorld(const BareWorld&) = delete;
  BareWorld& operator=(const BareWorld&) = delete;

  void step() {
    world_.stepSimulation(kDt, 0, kDt);
    for (size_t i = 0; i < boxes_.size(); ++i) poses_[i] = boxes_[i]->getWorldTransform();
    benchmark::DoNotOptimize(poses_.data());
  }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  btStaticPlaneShape plane_{btVector3(0, 1, 0), 0};
  btBoxShape box_{btVector3(0.5f, 0.5f, 0.5f)};
  std::unique_ptr<btRigidBody> ground_;
  std::vector<std::unique_ptr<btRigidBody>> boxes_;
  std::vector<btTransform> poses_;
};

class EngineWorld {
 public:
  EngineWorld() {
    e_.time().setFixedDelta(kDt);
    e_.createObject("Ground")->addComponent<eng::PlaneCollider>();
    eachGridPoint([&](float x, float y, float z) {
      eng::SceneObject* o = e_.createObject("Box");
      o->transform().setPosition(eng::Vec3(x, y, z));
      o->addComponent<eng::Rigidbody>();
      o->addComponent<eng::BoxCollider>();
    });
    // Bodies enter the world now, as the bare world's do before its first step.
    e_.system<eng::PhysicsWorld>().syncTransforms();
  }

  void step() {
    e_.step(kDt);
    ++steps_;
  }
  // Each frame of kDt must have run exactly one fixed step.
  bool ok() const {
    const double expected = static_cast<double>(steps_) * kDt;
    const double fixed = e_.time().fixedTime();
    return fixed > expected - 0.5 * kDt && fixed < expected + 0.5 * kDt;
  }

 private:
  eng::Engine e_;
  long steps_ = 0;
};

double secondsOf(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

template <class World>
double timeSteps(World& w, int n) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) w.step();
  return secondsOf(std::chrono::steady_clock::now() - t0);
}

// The first second after the drop: falling, landing and the pile forming. Each iteration makes
// both worlds afresh and times one second of each, the two interleaved so that drift in the
// machine's speed touches both alike.
void BM_FirstSecond(benchmark::State& state) {
  double bare = 0, engine = 0;
  for (auto _ : state) {
    double b = 0, en = 0;
    {
      BareWorld w;
      b = timeSteps(w, kFirstSecond);
    }
    {
      EngineWorld w;
      en = timeSteps(w, kFirstSecond);
      if (!w.ok()) state.SkipWithError("the engine did not run one fixed step per frame");
    }
    bare += b;
    engine += en;
    state.SetIterationTime(b + en);
  }
  const double steps = static_cast<double>(state.iterations()) * kFirstSecond;
  state.counters["bare_us_per_step"] = bare * 1e6 / steps;
  state.counters["engine_us_per_step"] = engine * 1e6 / steps;
  state.counters["engine_over_bare"] = engine / bare;
}
BENCHMARK(BM_FirstSecond)->UseManualTime()->Unit(benchmark::kMillisecond);

struct Steady {
  double seconds = 0;
  double newPerStep = 0;
  double bulletPerStep = 0;
};

template <class World>
Steady measureSteady(World& w) {
  for (int i = 0; i < kSettle; ++i) w.step();
  const std::size_t news = bench::allocationCount();
  const std::size_t bullets = bench::bulletAllocationCount();
  Steady s;
  s.seconds = timeSteps(w, kSteadySteps);
  s.newPerStep = static_cast<double>(bench::allocationCount() - news) / kSteadySteps;
  s.bulletPerStep = static_cast<double>(bench::bulletAllocationCount() - bullets) / kSteadySteps;
  return s;
}

// The pile at rest, after four seconds: what a scene full of settled props costs per step, and
// what each step allocates.
void BM_Steady(benchmark::State& state) {
  Steady bare, engine;
  for (auto _ : state) {
    Steady b, en;
    {
      BareWorld w;
      b = measureSteady(w);
    }
    {
      EngineWorld w;
      en = measureSteady(w);
      if (!w.ok()) state.SkipWithError("the engine did not run one fixed step per frame");
    }
    bare.seconds += b.seconds;
    engine.seconds += en.seconds;
    bare.newPerStep = std::max(bare.newPerStep, b.newPerStep);
    bare.bulletPerStep = std::max(bare.bulletPerStep, b.bulletPerStep);
    engine.newPerStep = std::max(engine.newPerStep, en.newPerStep);
    engine.bulletPerStep = std::max(engine.bulletPerStep, en.bulletPerStep);
    state.SetIterationTime(b.seconds + en.seconds);
  }
  const double steps = static_cast<double>(state.iterations()) * kSteadySteps;
  state.counters["bare_us_per_step"] = bare.seconds * 1e6 / steps;
  state.counters["engine_us_per_step"] = engine.seconds * 1e6 / steps;
  state.counters["engine_over_bare"] = engine.seconds / bare.seconds;
  // The worst iteration's figures: a steady step should allocate nothing at all.
  state.counters["bare_new_per_step"] = bare.newPerStep;
  state.counters["bare_btalloc_per_step"] = bare.bulletPerStep;
  state.counters["engine_new_per_step"] = engine.newPerStep;
  state.counters["engine_btalloc_per_step"] = engine.bulletPerStep;
}
BENCHMARK(BM_Steady)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
