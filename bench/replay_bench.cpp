// Replaying the committed recordings headless (tests/recordings/, docs/replay.md):
//  - BM_Replay: the whole recording as `drive --replay` plays it, every frame's world hash
//    walked and checked;
//  - BM_FramesOnly: the same frames with the same inputs, unchecked: the game's own cost, the
//    baseline the hash adds to.
// Counters: frames replayed per second of wall time, and game seconds per wall second (real
// time is 1). The recording's size per minute of play is printed once at the start.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "gametypes/register_game.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/registries.h"
#include "platform/replay/replay_run.h"
#include "platform/scenario/scenario_verbs.h"

namespace {

const std::string kSource = DT_SOURCE_DIR;

const eng::Recording& recordingOf(const std::string& name) {
  static std::map<std::string, eng::Recording> loaded;
  auto it = loaded.find(name);
  if (it == loaded.end()) {
    const std::string path = kSource + "/tests/recordings/" + name + ".rec";
    it = loaded.emplace(name, eng::loadRecording(path)).first;
    double seconds = 0;
    for (const eng::RecordedFrame& f : it->second.frames) seconds += f.delta;
    const auto bytes = static_cast<double>(std::filesystem::file_size(path));
    std::fprintf(stderr, "%s: %zu frames, %.1f s of play, %.0f KB, %.0f KB per minute\n",
                 name.c_str(), it->second.frames.size(), seconds, bytes / 1024,
                 bytes / 1024 / (seconds / 60));
  }
  return it->second;
}

void registerOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  static eng::ScenarioVerbs verbs;
  eng::Registries registries{eng::TypeRegistry::global(), verbs};
  registerGame(registries);
  eng::Log::setEcho(false);
}

void replayBench(benchmark::State& state, const std::string& name, bool check) {
  registerOnce();
  const eng::Recording& r = recordingOf(name);
  eng::ReplayRunOptions o;
  o.scenesFolder = kSource + "/scenes";
  o.check = check;
  double seconds = 0;
  for (const eng::RecordedFrame& f : r.frames) seconds += f.delta;
  long frames = 0;
  for (auto _ : state) {
    const eng::ReplayResult res = eng::replayRecording(r, o);
    if (res.diverged) state.SkipWithError(res.report.c_str());
    frames += res.frames;
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["x real time"] = benchmark::Counter(
      seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Replay(benchmark::State& state, const char* name) {
  replayBench(state, name, true);
}
void BM_FramesOnly(benchmark::State& state, const char* name) {
  replayBench(state, name, false);
}

BENCHMARK_CAPTURE(BM_Replay, camper_van_quest, "camper_van_quest")
    ->Unit(benchmark::kSecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_FramesOnly, camper_van_quest, "camper_van_quest")
    ->Unit(benchmark::kSecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Replay, parking_level, "parking_level")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_FramesOnly, parking_level, "parking_level")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
