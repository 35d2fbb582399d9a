// 1,000 trigger pairs: trigger events delivered per microsecond of fixed step, with and without
// the 10,000 ticking components of the engine benchmark, and heap allocations per frame; beside
// each, a bare Bullet collision world doing the same work.
//
// The bare version is the plainest way to get the same answers from Bullet: the same shapes as
// collision objects in a Dbvt broad phase, the broad phase brought up to date each step, and each
// trigger/body pair it proposes settled by the same closed-form sphere-box test the engine uses,
// with one flag per pair for enter, stay and exit. It has no components to tell, so its event is
// a counter.
#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "bullet_alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

constexpr int kPairs = 1000;
constexpr int kTickers = 10000;
constexpr float kRadius = 0.3f;

// Pairs on a grid 10 m apart, so no two pairs' shapes meet.
btVector3 pairPoint(int i) {
  return btVector3(static_cast<float>(i % 32) * 10.0f, 0, static_cast<float>(i / 32) * 10.0f);
}

class Counter : public eng::Component {
 public:
  long events = 0;

 protected:
  void onTriggerEnter(eng::Collider&) override { ++events; }
  void onTriggerStay(eng::Collider&) override { ++events; }
  void onTriggerExit(eng::Collider&) override { ++events; }
};

class Ticker : public eng::Component {
 public:
  long value = 0;

 protected:
  void onUpdate() override { ++value; }
};

struct World {
  eng::Engine e;
  std::vector<eng::SceneObject*> bodies;
  std::vector<Counter*> counters;

  explicit World(int tickers) {
    for (int i = 0; i < kPairs; ++i) {
      const btVector3 p = pairPoint(i);
      const eng::Vec3 at(p.x(), p.y(), p.z());
      eng::SceneObject* trigger = e.createObject("Pad");
      trigger->transform().setPosition(at);
      trigger->addComponent<eng::BoxCollider>()->setIsTrigger(true);
      counters.push_back(trigger->addComponent<Counter>());
      eng::SceneObject* body = e.createObject("Car");
      body->transform().setPosition(at);
      body->addComponent<eng::Rigidbody>()->setIsKinematic(true);
      body->addComponent<eng::SphereCollider>()->setRadius(kRadius);
      bodies.push_back(body);
    }
    for (int i = 0; i < tickers; ++i) e.createObject("T")->addComponent<Ticker>();
    e.advance(3, 0.02f);
  }
  long events() const {
    long n = 0;
    for (auto* c : counters) n += c->events;
    return n;
  }
};

// The bare counterpart of World: one Bullet collision world, no engine.
class BareWorld {
 public:
  explicit BareWorld(int tickers) : ticks_(static_cast<size_t>(tickers), 0) {
    for (int i = 0; i < kPairs; ++i) {
      add(box_, pairPoint(i), i, kTrigger);
      add(sphere_, pairPoint(i), i, kBody);
    }
    inside_.assign(kPairs, false);
    seen_.assign(kPairs, false);
  }
  ~BareWorld() {
    for (auto& o : objects_) world_.removeCollisionObject(o.get());
  }
  BareWorld(const BareWorld&) = delete;
  BareWorld& operator=(const BareWorld&) = delete;

  void moveBodies(float dy) {
    for (auto& o : objects_)
      if (o->getUserIndex2() == kBody)
        o->getWorldTransform().setOrigin(o->getWorldTransform().getOrigin() + btVector3(0, dy, 0));
  }

  // One step: the broad phase at the current poses, an exact test per proposed pair, and an
  // event per pair that overlaps or stopped overlapping.
  void step() {
    for (long& t : ticks_) ++t;
    benchmark::ClobberMemory();
    world_.updateAabbs();
    world_.computeOverlappingPairs();
    btOverlappingPairCache* cache = world_.getBroadphase()->getOverlappingPairCache();
    btBroadphasePair* pairs = cache->getOverlappingPairArrayPtr();
    seen_.assign(kPairs, false);
    for (int i = 0, n = cache->getNumOverlappingPairs(); i < n; ++i) {
      auto* a = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
      auto* b = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
      if (a->getUserIndex2() == kBody) std::swap(a, b);
      if (a->getUserIndex2() != kTrigger || b->getUserIndex2() != kBody) continue;
      if (sphereInBox(b->getWorldTransform().getOrigin(), a->getWorldTransform()))
        seen_[static_cast<size_t>(a->getUserIndex())] = true;
    }
    for (size_t i = 0; i < seen_.size(); ++i) {
      events += seen_[i] || inside_[i];  // enter, stay or exit
      inside_[i] = seen_[i];
    }
  }

  long events = 0;

 private:
  enum Kind { kTrigger = 1, kBody = 2 };

  void add(btCollisionShape& shape, const btVector3& at, int index, Kind kind) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&shape);
    o->getWorldTransform().setOrigin(at);
    o->setUserIndex(index);
    o->setUserIndex2(kind);
    const int group = kind == kTrigger ? 1 : 2;
    world_.addCollisionObject(o.get(), group, kind == kTrigger ? 2 : 1);
    objects_.push_back(std::move(o));
  }

  bool sphereInBox(const btVector3& centre, const btTransform& box) const {
    const btVector3 c = box.invXform(centre);
    const btVector3 h = box_.getHalfExtentsWithMargin();
    btScalar d2 = 0;
    for (int i = 0; i < 3; ++i) {
      const btScalar excess = btFabs(c[i]) - h[i];
      if (excess > 0) d2 += excess * excess;
    }
    return d2 < kRadius * kRadius;
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_{&dispatcher_, &broadphase_, &config_};
  btBoxShape box_{btVector3(0.5f, 0.5f, 0.5f)};
  btSphereShape sphere_{kRadius};
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<bool> inside_, seen_;
  std::vector<long> ticks_;  // the tickers' work, as the plain loop of the engine benchmark
};

using Clock = std::chrono::steady_clock;

// Events per microsecond of the timed loop, and heap allocations (operator new and Bullet's
// allocator) per frame over a further stretch of frames.
template <class StepFn>
void report(benchmark::State& state, double events, Clock::duration elapsed, StepFn&& stepOnce) {
  const double us = std::chrono::duration<double, std::micro>(elapsed).count();
  state.counters["trigger_events_per_us"] = us > 0 ? events / us : 0;
  const std::size_t news = bench::allocationCount();
  const std::size_t bullets = bench::bulletAllocationCount();
  constexpr int kFrames = 50;
  for (int i = 0; i < kFrames; ++i) stepOnce();
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocationCount() - news) / kFrames;
  state.counters["btallocs_per_frame"] =
      static_cast<double>(bench::bulletAllocationCount() - bullets) / kFrames;
}

void report(benchmark::State& state, World& w, long eventsBefore, Clock::time_point start) {
  const Clock::duration elapsed = Clock::now() - start;
  report(state, static_cast<double>(w.events() - eventsBefore), elapsed, [&] { w.e.step(0.02f); });
}

void report(benchmark::State& state, BareWorld& w, long eventsBefore, Clock::time_point start) {
  const Clock::duration elapsed = Clock::now() - start;
  report(state, static_cast<double>(w.events - eventsBefore), elapsed, [&] { w.step(); });
}

// Every pair overlapping and staying: 1,000 stay events per step.
void BM_TriggerStay(benchmark::State& state) {
  World w(0);
  const long before = w.events();
  const auto start = Clock::now();
  for (auto _ : state) w.e.step(0.02f);
  report(state, w, before, start);
}
BENCHMARK(BM_TriggerStay)->Unit(benchmark::kMicrosecond);

void BM_BareTriggerStay(benchmark::State& state) {
  BareWorld w(0);
  const long before = w.events;
  const auto start = Clock::now();
  for (auto _ : state) w.step();
  report(state, w, before, start);
}
BENCHMARK(BM_BareTriggerStay)->Unit(benchmark::kMicrosecond);

// Bodies moving in and out every frame: an enter or an exit per pair per step.
void BM_TriggerEnterExit(benchmark::State& state) {
  World w(0);
  const long before = w.events();
  bool out = false;
  const auto start = Clock::now();
  for (auto _ : state) {
    out = !out;
    for (eng::SceneObject* b : w.bodies) b->transform().translate({0, out ? 5.0f : -5.0f, 0});
    w.e.step(0.02f);
  }
  report(state, w, before, start);
}
BENCHMARK(BM_TriggerEnterExit)->Unit(benchmark::kMicrosecond);

void BM_BareTriggerEnterExit(benchmark::State& state) {
  BareWorld w(0);
  const long before = w.events;
  bool out = false;
  const auto start = Clock::now();
  for (auto _ : state) {
    out = !out;
    w.moveBodies(out ? 5.0f : -5.0f);
    w.step();
  }
  report(state, w, before, start);
}
BENCHMARK(BM_BareTriggerEnterExit)->Unit(benchmark::kMicrosecond);

// The whole frame of the engine benchmark: 10,000 ticking components and 1,000 trigger pairs.
void BM_FullFrame(benchmark::State& state) {
  World w(kTickers);
  const long before = w.events();
  const auto start = Clock::now();
  for (auto _ : state) w.e.step(0.02f);
  report(state, w, before, start);
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond);

// The bare trigger work and a plain loop over 10,000 counters.
void BM_BareFullFrame(benchmark::State& state) {
  BareWorld w(kTickers);
  const long before = w.events;
  const auto start = Clock::now();
  for (auto _ : state) w.step();
  report(state, w, before, start);
}
BENCHMARK(BM_BareFullFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
