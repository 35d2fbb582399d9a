// Playing a named sound through the sound manager (the name looked up in a list of 20, the index
// written to the debug log) beside the same work done plainly: the name found in a hash table of
// the list's names, made once, and a one-shot of its clip on the source.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// The fastest plain look-up of a name among a few dozen: an open-addressed table four times the
// list's size, the first entry of each name kept, probed from the name's hash.
class NameTable {
 public:
  explicit NameTable(const std::vector<SoundGroup>& list) : list_(list) {
    size_t n = 1;
    while (n < list.size() * 4) n *= 2;
    slots_.assign(n, kEmpty);
    mask_ = n - 1;
    for (size_t i = 0; i < list.size(); ++i) {
      size_t at = std::hash<std::string_view>{}(list[i].soundName) & mask_;
      while (slots_[at] != kEmpty && list_[slots_[at]].soundName != list[i].soundName)
        at = (at + 1) & mask_;
      if (slots_[at] == kEmpty) slots_[at] = static_cast<uint32_t>(i);
    }
  }
  const SoundGroup* find(std::string_view name) const {
    for (size_t at = std::hash<std::string_view>{}(name)&mask_; slots_[at] != kEmpty;
         at = (at + 1) & mask_)
      if (list_[slots_[at]].soundName == name) return &list_[slots_[at]];
    return nullptr;
  }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;
  const std::vector<SoundGroup>& list_;
  std::vector<uint32_t> slots_;
  size_t mask_ = 0;
};

void BM_PlayOneShot_Baseline(benchmark::State& state) {
  Rig rig;
  const NameTable names(rig.manager->sound_List);
  const std::string name = "Button";
  if (!names.find(name) || names.find(name) != &rig.manager->sound_List.back())
    return state.SkipWithError("the table finds another entry");
  const size_t before = bench::allocationCount();
  for (auto _ : state) {
    if (const SoundGroup* g = names.find(name)) rig.source->playOneShot(g->audioClip);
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
