// 1,000 running tweens stepped once a frame by the tweening kit, beside a plain loop over the same
// curves: the same objects, eases and yoyo passes, each value worked out and written into the
// object's transform directly. Heap allocations per frame are counted over a further stretch of
// frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_system.h"

namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60;

// Varied curves and lengths, so neither side gains from one branch taken every time.
eng::Ease easeOf(int i) {
  return static_cast<eng::Ease>(i % 13);
}
float durationOf(int i) {
  return 0.5f + static_cast<float>(i % 7) * 0.25f;
}
eng::Vec3 endOf(int i) {
  return eng::Vec3(static_cast<float>(i % 10), 2, static_cast<float>(i / 10));
}

struct Objects {
  eng::Engine e;
  std::vector<eng::SceneObject*> all;
  Objects() {
    for (int i = 0; i < kTweens; ++i) all.push_back(e.createObject("T"));
  }
};

template <class StepFn>
void allocations(benchmark::State& state, StepFn&& stepOnce) {
  const std::size_t before = bench::allocationCount();
  constexpr int kFrames = 100;
  for (int i = 0; i < kFrames; ++i) stepOnce();
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocationCount() - before) / kFrames;
  state.counters["tweens"] = kTweens;
}

void BM_TweenKit(benchmark::State& state) {
  Objects o;
  eng::TweenSystem& tweens = o.e.system<eng::TweenSystem>();
  for (int i = 0; i < kTweens; ++i)
    tweens.localMove(*o.all[i], endOf(i), durationOf(i))
        .ease(easeOf(i))
        .loops(-1, eng::LoopType::Yoyo);
  for (auto _ : state) tweens.advance(kFrame, kFrame);
  allocations(state, [&] { tweens.advance(kFrame, kFrame); });
  state.counters["running"] = tweens.running();
}
BENCHMARK(BM_TweenKit);

// The same curves by hand: start, change, length, ease and time of each, the yoyo pass worked out
// and the value written.
struct Plain {
  eng::SceneObject* object;
  eng::Vec3 start, change;
  float duration, elapsed;
  eng::Ease ease;
};

void BM_PlainLoop(benchmark::State& state) {
  Objects o;
  std::vector<Plain> plain;
  for (int i = 0; i < kTweens; ++i) {
    const eng::Vec3 from = o.all[i]->transform().localPosition();
    plain.push_back({o.all[i], from, endOf(i) - from, durationOf(i), 0, easeOf(i)});
  }
  auto step = [&] {
    for (Plain& p : plain) {
      p.elapsed += kFrame;
      const float pass = std::floor(p.elapsed / p.duration);
      float t = (p.elapsed - pass * p.duration) / p.duration;
      if (std::fmod(pass, 2.0f) >= 1) t = 1 - t;
      p.object->transform().setLocalPosition(p.start + p.change * eng::ease(p.ease, t));
    }
  };
  for (auto _ : state) step();
  allocations(state, step);
}
BENCHMARK(BM_PlainLoop);

}  // namespace

BENCHMARK_MAIN();
