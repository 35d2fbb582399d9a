// 1,000 trigger pairs: trigger events delivered per microsecond of fixed step, with and without
// the 10,000 ticking components of the engine benchmark, and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

constexpr int kPairs = 1000;
constexpr int kTickers = 10000;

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
      // Pairs on a grid 10 m apart, so no two pairs' shapes meet.
      const eng::Vec3 at(static_cast<float>(i % 32) * 10.0f, 0, static_cast<float>(i / 32) * 10.0f);
      eng::SceneObject* trigger = e.createObject("Pad");
      trigger->transform().setPosition(at);
      trigger->addComponent<eng::BoxCollider>()->setIsTrigger(true);
      counters.push_back(trigger->addComponent<Counter>());
      eng::SceneObject* body = e.createObject("Car");
      body->transform().setPosition(at);
      body->addComponent<eng::Rigidbody>()->setIsKinematic(true);
      body->addComponent<eng::SphereCollider>()->setRadius(0.3f);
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

void report(benchmark::State& state, World& w, long eventsBefore) {
  const double events = static_cast<double>(w.events() - eventsBefore);
  state.counters["trigger_events_per_us"] =
      benchmark::Counter(events / 1e6, benchmark::Counter::kIsRate);
  const std::size_t before = bench::allocationCount();
  constexpr int kFrames = 50;
  for (int i = 0; i < kFrames; ++i) w.e.step(0.02f);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocationCount() - before) / kFrames;
}

// Every pair overlapping and staying: 1,000 stay events per step.
void BM_TriggerStay(benchmark::State& state) {
  World w(0);
  const long before = w.events();
  for (auto _ : state) w.e.step(0.02f);
  report(state, w, before);
}
BENCHMARK(BM_TriggerStay)->Unit(benchmark::kMicrosecond);

// Bodies moving in and out every frame: an enter or an exit per pair per step.
void BM_TriggerEnterExit(benchmark::State& state) {
  World w(0);
  const long before = w.events();
  bool out = false;
  for (auto _ : state) {
    out = !out;
    for (eng::SceneObject* b : w.bodies) b->transform().translate({0, out ? 5.0f : -5.0f, 0});
    w.e.step(0.02f);
  }
  report(state, w, before);
}
BENCHMARK(BM_TriggerEnterExit)->Unit(benchmark::kMicrosecond);

// The whole frame of the engine benchmark: 10,000 ticking components and 1,000 trigger pairs.
void BM_FullFrame(benchmark::State& state) {
  World w(kTickers);
  const long before = w.events();
  for (auto _ : state) w.e.step(0.02f);
  report(state, w, before);
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
