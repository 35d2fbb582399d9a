// The garages file: encoding and decoding 1,000 warehouses of 10 vehicles and 1,000 garages, in
// memory and through the file (the save forces the file to the disk), beside the plainest
// serialisation of the same numbers: counts and values copied to and from a flat buffer.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>

#include "alloc_counter.h"
#include "garage/save_data_file.h"
#include "platform/files/atomic_file.h"

namespace {

SaveData sample() {
  SaveData d{WareHouseList{}, PlayerGarageList{}};
  for (int32_t i = 0; i < 1000; ++i) {
    std::vector<int32_t> v(10);
    for (int32_t j = 0; j < 10; ++j) v[static_cast<size_t>(j)] = i * 10 + j;
    d.warehouses->push_back(WareHouse{std::move(v)});
    d.playerGarages->push_back(PlayerGarage{i});
  }
  return d;
}

void put(std::vector<uint8_t>& out, int32_t v) {
  const size_t at = out.size();
  out.resize(at + 4);
  std::memcpy(out.data() + at, &v, 4);
}

int32_t get(const uint8_t*& p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  p += 4;
  return v;
}

void flatEncode(const SaveData& d, std::vector<uint8_t>& out) {
  out.clear();
  put(out, static_cast<int32_t>(d.warehouses->size()));
  for (const auto& h : *d.warehouses) {
    put(out, static_cast<int32_t>(h->availableVehicles->size()));
    for (int32_t v : *h->availableVehicles) put(out, v);
  }
  put(out, static_cast<int32_t>(d.playerGarages->size()));
  for (const auto& g : *d.playerGarages) put(out, g->parkedVehicle);
}

SaveData flatDecode(const std::vector<uint8_t>& in) {
  const uint8_t* p = in.data();
  SaveData d{WareHouseList(static_cast<size_t>(get(p))), PlayerGarageList{}};
  for (auto& h : *d.warehouses) {
    h.emplace().availableVehicles.emplace(static_cast<size_t>(get(p)));
    for (int32_t& v : *h->availableVehicles) v = get(p);
  }
  d.playerGarages->resize(static_cast<size_t>(get(p)));
  for (auto& g : *d.playerGarages) g.emplace().parkedVehicle = get(p);
  return d;
}

void report(benchmark::State& state, size_t allocs, size_t bytes) {
  state.counters["allocs_per_op"] =
      benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_Encode_Baseline(benchmark::State& state) {
  const SaveData d = sample();
  std::vector<uint8_t> out;
  flatEncode(d, out);
  const size_t before = bench::allocationCount();
  for (auto _ : state) {
    flatEncode(d, out);
    benchmark::DoNotOptimize(out.data());
  }
  report(state, bench::allocationCount() - before, out.size());
}

void BM_Encode(benchmark::State& state) {
  const SaveData d = sample();
  std::vector<uint8_t> out;
  const size_t before = bench::allocationCount();
  for (auto _ : state) {
    encodeSaveData(d, out);
    benchmark::DoNotOptimize(out.data());
  }
  report(state, bench::allocationCount() - before, out.size());
}

void BM_Decode_Baseline(benchmark::State& state) {
  std::vector<uint8_t> in;
  flatEncode(sample(), in);
  const size_t before = bench::allocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(flatDecode(in));
  report(state, bench::allocationCount() - before, in.size());
}

void BM_Decode(benchmark::State& state) {
  std::vector<uint8_t> in;
  encodeSaveData(sample(), in);
  const size_t before = bench::allocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(decodeSaveData(in));
  report(state, bench::allocationCount() - before, in.size());
}

const std::string& filePath() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / "save_data_bench_stats.dat").string();
  return path;
}

// Encode, write beside, sync, rename over: what SaveGame costs.
void BM_SaveFile(benchmark::State& state) {
  const SaveData d = sample();
  std::vector<uint8_t> out;
  for (auto _ : state) {
    encodeSaveData(d, out);
    if (!eng::writeFileAtomically(filePath(), out)) state.SkipWithError("write failed");
  }
  state.counters["file_bytes"] = static_cast<double>(out.size());
}

// Read the whole file and decode it: what LoadGame costs.
void BM_LoadFile(benchmark::State& state) {
  std::vector<uint8_t> out;
  encodeSaveData(sample(), out);
  eng::writeFileAtomically(filePath(), out);
  const size_t before = bench::allocationCount();
  for (auto _ : state) {
    auto bytes = eng::readWholeFile(filePath(), 1 << 24);
    benchmark::DoNotOptimize(decodeSaveData(*bytes));
  }
  report(state, bench::allocationCount() - before, out.size());
}

}  // namespace

BENCHMARK(BM_Encode_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Decode_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
