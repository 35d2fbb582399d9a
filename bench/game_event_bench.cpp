// Raising a game event with 10 code listeners, with subscriptions and with owner components,
// beside the plainest version of the same work: a loop over 10 functions.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "util/typed_events.h"

namespace {

constexpr int kListeners = 10;

void report(benchmark::State& state, size_t allocs) {
  // Averages over the whole run, so a lone allocation fades out: 1 in 1,000 iterations reads
  // 0.001, while one on every raise reads 1.
  state.counters["allocs_per_op"] =
      benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}

// The measured loop of both event benchmarks.
void raise(benchmark::State& state, IntEvent& ev, const int& sum) {
  // Read after the caller has registered its listeners, so the allocations of registering them
  // stay out of the figure.
  const size_t before = bench::allocationCount();
  int v = 0;
  for (auto _ : state) {
    ev.invoke(++v);
    // sum is the caller's variable that the listeners add to, passed by reference so that the
    // compiler has to keep their additions.
    benchmark::DoNotOptimize(sum);
  }
  report(state, bench::allocationCount() - before);
}

void BM_Listeners_Baseline(benchmark::State& state) {
  int sum = 0;
  std::vector<std::function<void(int)>> fns;
  for (int i = 0; i < kListeners; ++i) fns.emplace_back([&sum](int v) { sum += v; });
  // Taken once the vector is filled, so its growth is not counted.
  const size_t before = bench::allocationCount();
  int v = 0;
  for (auto _ : state) {
    ++v;
    for (const auto& f : fns) f(v);
    benchmark::DoNotOptimize(sum);
  }
  report(state, bench::allocationCount() - before);
}

void BM_GameEvent_Subscribed(benchmark::State& state) {
  int sum = 0;
  IntEvent ev;
  // Declared after ev and sum, so the subscriptions are destroyed before both.
  std::vector<eng::Subscription> subs;
  for (int i = 0; i < kListeners; ++i) subs.push_back(ev.subscribe([&sum](int v) { sum += v; }));
  raise(state, ev, sum);
}

void BM_GameEvent_Owned(benchmark::State& state) {
  eng::Engine e;
  int sum = 0;
  IntEvent ev;
  for (int i = 0; i < kListeners; ++i) {
    // Each listener gets an owner on an object of its own, so a raise deals with ten different
    // owners.
    auto* owner = e.createObject("Owner")->addComponent<eng::Component>();
    ev.addListener(*owner, [&sum](int v) { sum += v; });
  }
  raise(state, ev, sum);
}

}  // namespace

BENCHMARK(BM_Listeners_Baseline);
BENCHMARK(BM_GameEvent_Subscribed);
BENCHMARK(BM_GameEvent_Owned);
BENCHMARK_MAIN();
