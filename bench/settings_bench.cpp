// Reading a settings file, beside the JSON library parsing the same text: a file of n unknown
// keys (each a fault, all counted) and one of n duplicates of a known key (each a fault naming two
// places). The time per key must not grow with n (the fitted complexity reads N).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/log.h"
#include "platform/settings/settings.h"

namespace {

std::string unknownKeys(int n) {
  std::string s = "{";
  for (int i = 0; i < n; ++i) s += (i ? ",\n" : "") + ("\"k" + std::to_string(i) + "\": 1");
  return s + "}";
}

std::string duplicates(int n) {
  std::string s = "{";
  for (int i = 0; i < n; ++i) s += (i ? ",\n" : "") + std::string("\"window.width\": 800");
  return s + "}";
}

void perKey(benchmark::State& state) {
  state.counters["ns_per_key"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetComplexityN(state.range(0));
}

void BM_SettingsUnknownKeys(benchmark::State& state) {
  const std::string text = unknownKeys(static_cast<int>(state.range(0)));
  eng::Log::setEcho(false);
  for (auto _ : state) {
    eng::Settings s;
    benchmark::DoNotOptimize(s.loadText(text, "bench.json"));
    eng::Log::clear();
  }
  perKey(state);
}
BENCHMARK(BM_SettingsUnknownKeys)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

void BM_SettingsDuplicateKeys(benchmark::State& state) {
  const std::string text = duplicates(static_cast<int>(state.range(0)));
  eng::Log::setEcho(false);
  for (auto _ : state) {
    eng::Settings s;
    benchmark::DoNotOptimize(s.loadText(text, "bench.json"));
    eng::Log::clear();
  }
  perKey(state);
}
// 32,768 duplicates fill two thirds of the 1 MiB a settings file may hold.
BENCHMARK(BM_SettingsDuplicateKeys)->RangeMultiplier(2)->Range(1 << 10, 1 << 15)->Complexity();

// The library alone, building an unordered document of the same text.
void BM_JsonParseUnknownKeys(benchmark::State& state) {
  const std::string text = unknownKeys(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  perKey(state);
}
BENCHMARK(BM_JsonParseUnknownKeys)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

}  // namespace

BENCHMARK_MAIN();
