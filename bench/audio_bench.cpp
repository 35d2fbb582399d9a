// Playing a named sound through the sound manager (the name looked up in a list of 20, the index
// written to the debug log) beside the bare work: a one-shot of the clip on the source.
#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.h"
#include "audio/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

void report(benchmark::State& state, size_t allocs) {
  state.counters["allocs_per_op"] =
      benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}

struct Rig {
  Rig() {
    eng::Log::setEcho(false);
    eng::AudioClips::add("Sounds/Button", 0.08f);
    eng::SceneObject* o = e.createObject("Sound");
    source = o->addComponent<eng::AudioSource>();
    manager = o->addComponent<SoundManager>();
    for (int i = 0; i < 19; ++i)
      manager->sound_List.push_back(SoundGroup{nullptr, "Sound" + std::to_string(i)});
    manager->sound_List.push_back(SoundGroup{eng::AudioClips::find("Sounds/Button"), "Button"});
  }
  eng::Engine e;
  eng::AudioSource* source = nullptr;
  SoundManager* manager = nullptr;
};

void BM_PlayOneShot_Baseline(benchmark::State& state) {
  Rig rig;
  const eng::AudioClipPtr clip = eng::AudioClips::find("Sounds/Button");
  const size_t before = bench::allocationCount();
  for (auto _ : state) {
    rig.source->playOneShot(clip);
    benchmark::DoNotOptimize(rig.source->playCount());
  }
  report(state, bench::allocationCount() - before);
}

void BM_PlaySound_LastOf20(benchmark::State& state) {
  Rig rig;
  const std::string name = "Button";
  const size_t before = bench::allocationCount();
  for (auto _ : state) {
    rig.manager->PlaySound(name);
    benchmark::DoNotOptimize(rig.source->playCount());
  }
  report(state, bench::allocationCount() - before);
}

}  // namespace

BENCHMARK(BM_PlayOneShot_Baseline);
BENCHMARK(BM_PlaySound_LastOf20);
BENCHMARK_MAIN();
