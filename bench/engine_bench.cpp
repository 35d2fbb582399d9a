// One frame of 10,000 components with a trivial per-frame update, beside a plain loop doing the
// same work, and the heap allocations a steady-state frame makes. The same frame for a final
// component type shows what a virtual call per component costs (the engine's fallback).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "platform/core/engine.h"

namespace {

constexpr int kComponents = 10000;

class Ticker : public eng::Component {
 public:
  // The same work the plain loop does, reachable without the engine.
  void tick() { value_ += 1; }
  long value() const { return value_; }

 protected:
  void onUpdate() override { tick(); }

 private:
  long value_ = 0;
};

// The same work in a type that the engine cannot subclass: its hook is called virtually.
class FinalTicker final : public eng::Component {
 public:
  long value() const { return value_; }

 protected:
  void onUpdate() override { value_ += 1; }

 private:
  long value_ = 0;
};

// The engine's frame: 10,000 components, one object each.
template <class T>
void BM_EngineFrame(benchmark::State& state) {
  eng::Engine e;
  std::vector<T*> tickers;
  for (int i = 0; i < kComponents; ++i) tickers.push_back(e.createObject("T")->addComponent<T>());
  e.advance(3, 0.02f);  // starts, list compaction, first-call unscheduling
  for (auto _ : state) e.step(0.02f);
  benchmark::DoNotOptimize(tickers.front()->value());
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Steady state: count allocations over a fixed number of frames after warm-up.
  const std::size_t before = bench::allocationCount();
  constexpr int kFrames = 100;
  for (int i = 0; i < kFrames; ++i) e.step(0.02f);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocationCount() - before) / kFrames;
}
BENCHMARK(BM_EngineFrame<Ticker>)->Name("BM_EngineFrame")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrame<FinalTicker>)
    ->Name("BM_EngineFrameVirtual")
    ->Unit(benchmark::kMicrosecond);

// The baseline: a manager holding a typed list of the same components, calling the same work
// directly. This is what a hand-written update manager does.
void BM_PlainLoop(benchmark::State& state) {
  eng::Engine e;
  std::vector<Ticker*> tickers;
  for (int i = 0; i < kComponents; ++i)
    tickers.push_back(e.createObject("T")->addComponent<Ticker>());
  for (auto _ : state) {
    for (Ticker* t : tickers) t->tick();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(tickers.front()->value());
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

// Making and tearing down a scene of 10,000 objects (the cost of a scene change): each must be
// linear in the number of objects.
void BM_MakeAndUnload(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    eng::Engine e;
    for (int i = 0; i < n; ++i) e.createObject("T")->addComponent<Ticker>();
    e.step(0.02f);
  }  // the engine's teardown destroys every object with its hooks
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(n),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MakeAndUnload)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
