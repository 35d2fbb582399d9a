// The cost of handing work to the main thread, beside calling the same closures directly, and
// the per-frame cost of the ad stand-in holding a game's worth of loaded ads, beside a frame
// without it.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "alloc_counter.h"
#include "platform/ads/ad_service.h"
#include "platform/async/main_thread_dispatcher.h"
#include "platform/core/engine.h"

namespace {

constexpr int kJobs = 1000;

// Post kJobs closures and drain them, as worker threads and the frame loop do.
void BM_MainThreadHandOver(benchmark::State& state) {
  eng::Engine e;
  eng::MainThreadDispatcher& main = e.system<eng::MainThreadDispatcher>();
  long sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < kJobs; ++i) main.post([&sum, i] { sum += i; });
    main.drain();
  }
  benchmark::DoNotOptimize(sum);
  state.counters["ns_per_job"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kJobs,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MainThreadHandOver)->Unit(benchmark::kMicrosecond);

// Baseline: the same closures kept in a vector and called in a loop, no lock, no queue.
void BM_DirectCalls(benchmark::State& state) {
  std::vector<std::function<void()>> jobs;
  jobs.reserve(kJobs);
  long sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < kJobs; ++i) jobs.emplace_back([&sum, i] { sum += i; });
    for (auto& j : jobs) j();
    jobs.clear();
  }
  benchmark::DoNotOptimize(sum);
  state.counters["ns_per_job"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kJobs,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DirectCalls)->Unit(benchmark::kMicrosecond);

// A frame with the ad stand-in started and twelve loaded ads waiting (the game's tiers), nothing
// due: what the service costs every frame of play.
void BM_FrameWithAdService(benchmark::State& state) {
  eng::Engine e;
  eng::AdService& ads = e.system<eng::AdService>();
  e.system<eng::MainThreadDispatcher>();
  ads.initialize({});
  e.advance(30, 0.05f);
  std::vector<std::shared_ptr<eng::InterstitialAd>> held;
  for (int i = 0; i < 12; ++i) {
    held.push_back(ads.createInterstitial("unit-" + std::to_string(i)));
    held.back()->load(eng::AdRequest{});
  }
  e.advance(30, 0.05f);
  for (auto _ : state) e.step(0.02f);
  const std::size_t before = bench::allocationCount();
  constexpr int kFrames = 100;
  for (int i = 0; i < kFrames; ++i) e.step(0.02f);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocationCount() - before) / kFrames;
}
BENCHMARK(BM_FrameWithAdService);

// Baseline: the same empty engine frame without the service.
void BM_EmptyFrame(benchmark::State& state) {
  eng::Engine e;
  e.advance(3, 0.02f);
  for (auto _ : state) e.step(0.02f);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace

BENCHMARK_MAIN();
