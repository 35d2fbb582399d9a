// 1,000 boxes of 1 m dropped in a 10 x 10 x 10 grid onto a plane, stepped at 1/60 s, in a bare
// Bullet world and through the engine: microseconds per step over the first second for each and
// their ratio, the same for a yard of 1,000 boxes once both have come to rest (every box of each
// asleep), and heap
// allocations per steady step (operator new and Bullet's own allocator, counted apart).
//
// The bare world is the fastest plain use of Bullet for the same bodies, configured as the
// engine configures its world: one shared box shape, no motion states, multipoint contacts for
// convex shapes against convex shapes and planes (so a box landing flat gets its whole face,
// as the engine's own box-plane test gives it), the engine's sleeping thresholds, and its angular
// drag as the Bullet damping that takes off the same share per step; the poses are read back into
// an array each step (what any game must do with them).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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
// The steady figures are taken once every box of both piles sleeps; a pile still awake after
// kMostSettle steps is an error, not a figure.
constexpr int kMostSettle = 1800;
constexpr int kSteadySteps = 60;
constexpr float kSpacing = 1.5f;  // centre to centre: half a metre between neighbours

// Where the boxes start: the pile is a 10 x 10 x 10 grid that falls into a heap; the yard is a
// 40 x 25 floor of boxes each dropped half a metre onto the plane. A heap of a thousand boxes
// never comes fully to rest in either world (one box settling nudges its neighbours awake), so
// the steady figures are those of the yard, where every box does fall asleep.
enum class Layout { Pile, Yard };

template <class Fn>
void eachGridPoint(Layout layout, const Fn& fn) {
  if (layout == Layout::Yard) {
    for (int i = 0; i < 40; ++i)
      for (int k = 0; k < 25; ++k)
        fn((static_cast<float>(i) - 19.5f) * kSpacing, 1.0f,
           (static_cast<float>(k) - 12) * kSpacing);
    return;
  }
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j)
      for (int k = 0; k < kSide; ++k)
        fn((static_cast<float>(i) - 4.5f) * kSpacing, 1.0f + static_cast<float>(j) * kSpacing,
           (static_cast<float>(k) - 4.5f) * kSpacing);
}

// The engine's angular drag of 0.05 takes 1 - 0.05 dt of the spin each step; Bullet's damping d
// takes (1 - d)^dt.
const float kAngularDamping = 1.0f - std::pow(1.0f - 0.05f * kDt, 1.0f / kDt);

class BareWorld {
 public:
  explicit BareWorld(Layout layout) {
    config_.setConvexConvexMultipointIterations(3, 3);
    config_.setPlaneConvexMultipointIterations(3, 3);
    world_.setGravity(btVector3(0, -9.81f, 0));
    ground_ = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &plane_, btVector3(0, 0, 0)));
    world_.addRigidBody(ground_.get());
    btVector3 inertia(0, 0, 0);
    box_.calculateLocalInertia(1, inertia);
    eachGridPoint(layout, [&](float x, float y, float z) {
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &box_, inertia);
      info.m_startWorldTransform.setOrigin(btVector3(x, y, z));
      info.m_angularDamping = kAngularDamping;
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
  bool asleep() const {
    return std::all_of(boxes_.begin(), boxes_.end(),
                       [](const auto& b) { return b->getActivationState() == ISLAND_SLEEPING; });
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
  explicit EngineWorld(Layout layout) {
    e_.time().setFixedDelta(kDt);
    e_.createObject("Ground")->addComponent<eng::PlaneCollider>();
    eachGridPoint(layout, [&](float x, float y, float z) {
      eng::SceneObject* o = e_.createObject("Box");
      o->transform().setPosition(eng::Vec3(x, y, z));
      bodies_.push_back(o->addComponent<eng::Rigidbody>());
      o->addComponent<eng::BoxCollider>();
    });
    // Bodies enter the world now, as the bare world's do before its first step.
    e_.system<eng::PhysicsWorld>().syncTransforms();
  }

  void step() {
    e_.step(kDt);
    ++steps_;
  }
  bool asleep() const {
    return std::all_of(bodies_.begin(), bodies_.end(),
                       [](const eng::Rigidbody* b) { return b->isSleeping(); });
  }
  // Each frame of kDt must have run exactly one fixed step.
  bool ok() const {
    const double expected = static_cast<double>(steps_) * kDt;
    const double fixed = e_.time().fixedTime();
    return fixed > expected - 0.5 * kDt && fixed < expected + 0.5 * kDt;
  }

 private:
  eng::Engine e_;
  std::vector<eng::Rigidbody*> bodies_;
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
      BareWorld w(Layout::Pile);
      b = timeSteps(w, kFirstSecond);
    }
    {
      EngineWorld w(Layout::Pile);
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
  bool settled = false;
  int settleSteps = 0;
  double seconds = 0;
  double newPerStep = 0;
  double bulletPerStep = 0;
};

template <class World>
Steady measureSteady(World& w) {
  Steady s;
  while (!(s.settled = w.asleep()) && s.settleSteps < kMostSettle) {
    w.step();
    ++s.settleSteps;
  }
  if (!s.settled) return s;
  const std::size_t news = bench::allocationCount();
  const std::size_t bullets = bench::bulletAllocationCount();
  s.seconds = timeSteps(w, kSteadySteps);
  s.newPerStep = static_cast<double>(bench::allocationCount() - news) / kSteadySteps;
  s.bulletPerStep = static_cast<double>(bench::bulletAllocationCount() - bullets) / kSteadySteps;
  return s;
}

// The yard at rest, every box of it asleep in both worlds: what a scene full of settled props
// costs per step, and what each step allocates.
void BM_Steady(benchmark::State& state) {
  Steady bare, engine;
  for (auto _ : state) {
    Steady b, en;
    {
      BareWorld w(Layout::Yard);
      b = measureSteady(w);
    }
    {
      EngineWorld w(Layout::Yard);
      en = measureSteady(w);
      if (!w.ok()) state.SkipWithError("the engine did not run one fixed step per frame");
    }
    if (!b.settled || !en.settled) {
      state.SkipWithError("a pile was still awake after the longest wait");
      break;
    }
    bare.settleSteps = std::max(bare.settleSteps, b.settleSteps);
    engine.settleSteps = std::max(engine.settleSteps, en.settleSteps);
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
  state.counters["bare_steps_to_sleep"] = bare.settleSteps;
  state.counters["engine_steps_to_sleep"] = engine.settleSteps;
  // The worst iteration's figures: a steady step should allocate nothing at all.
  state.counters["bare_new_per_step"] = bare.newPerStep;
  state.counters["bare_btalloc_per_step"] = bare.bulletPerStep;
  state.counters["engine_new_per_step"] = engine.newPerStep;
  state.counters["engine_btalloc_per_step"] = engine.bulletPerStep;
}
BENCHMARK(BM_Steady)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
