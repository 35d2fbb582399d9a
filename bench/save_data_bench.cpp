// The garages file: encoding and decoding 1,000 warehouses of 10 vehicles and 1,000 garages, in
// memory and through the file (the save forces the file to the disk), beside the plainest code
// that writes and reads the same bytes (below: FlatWriter, FlatReader).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

// The plainest code that writes the same bytes as the game's file: the stream's records in the
// order its serialiser writes them (breadth first from the root), for lists with no null
// elements and nothing shared, which is what a save of the game holds. The class descriptions
// are fixed text, written with the rest; ids are counted as they are handed out.
class FlatWriter {
 public:
  explicit FlatWriter(std::vector<uint8_t>& out) : out_(out) { out_.clear(); }
  void u8(uint8_t v) { out_.push_back(v); }
  void i32(int32_t v) {
    const size_t at = out_.size();
    out_.resize(at + 4);
    std::memcpy(out_.data() + at, &v, 4);  // the format is little-endian, as this machine is
  }
  void str(std::string_view s) {
    for (auto n = static_cast<uint32_t>(s.size());; n >>= 7) {
      if (n < 0x80) {
        u8(static_cast<uint8_t>(n));
        break;
      }
      u8(static_cast<uint8_t>((n & 0x7F) | 0x80));
    }
    out_.insert(out_.end(), s.begin(), s.end());
  }
  void ref(int32_t id) {
    u8(9);
    i32(id);
  }
  void classWithId(int32_t id, int32_t first) {
    u8(1);
    i32(id);
    i32(first);
  }
  // A generic list's class record in full: `_items` (of `items`, with the type byte and info the
  // format gives it), `_size`, `_version`.
  void listClass(int32_t id, std::string_view name, uint8_t itemsType, std::string_view itemClass,
                 int32_t lib) {
    u8(4);
    i32(id);
    str(name);
    i32(3);
    str("_items");
    str("_size");
    str("_version");
    u8(itemsType);
    u8(0);
    u8(0);
    if (itemsType == 7) {
      u8(8);  // Int32
    } else {
      str(itemClass);
      i32(lib);
    }
    u8(8);
    u8(8);
  }

 private:
  std::vector<uint8_t>& out_;
};

const std::string kHouses =
    "System.Collections.Generic.List`1[[WareHouse, " + std::string(kGameLibraryName) + "]]";
const std::string kGarages =
    "System.Collections.Generic.List`1[[PlayerGarage, " + std::string(kGameLibraryName) + "]]";
constexpr std::string_view kInts =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

void flatEncode(const SaveData& d, std::vector<uint8_t>& out) {
  const WareHouseList& houses = *d.warehouses;
  const PlayerGarageList& garages = *d.playerGarages;
  const auto n = static_cast<int32_t>(houses.size());
  const auto g = static_cast<int32_t>(garages.size());
  // Ids: root 1, library 2, the two lists 3 and 4, their arrays 5 and 6, then the warehouses,
  // the garages, the warehouses' lists and those lists' arrays.
  const int32_t house0 = 7, garage0 = house0 + n, ints0 = garage0 + g, array0 = ints0 + n;
  FlatWriter w(out);
  w.u8(0);
  w.i32(1);
  w.i32(-1);
  w.i32(1);
  w.i32(0);
  w.u8(12);
  w.i32(2);
  w.str(kGameLibraryName);
  w.u8(5);
  w.i32(1);
  w.str("SaveData");
  w.i32(2);
  w.str("warehouses");
  w.str("playerGarages");
  w.u8(3);
  w.u8(3);
  w.str(kHouses);
  w.str(kGarages);
  w.i32(2);
  w.ref(3);
  w.ref(4);
  w.listClass(3, kHouses, 4, "WareHouse[]", 2);
  w.ref(5);
  w.i32(n);
  w.i32(n);
  w.listClass(4, kGarages, 4, "PlayerGarage[]", 2);
  w.ref(6);
  w.i32(g);
  w.i32(g);
  auto classArray = [&](int32_t id, int32_t length, std::string_view element) {
    w.u8(7);
    w.i32(id);
    w.u8(0);
    w.i32(1);
    w.i32(length);
    w.u8(4);
    w.str(element);
    w.i32(2);
  };
  classArray(5, n, "WareHouse");
  for (int32_t i = 0; i < n; ++i) w.ref(house0 + i);
  classArray(6, g, "PlayerGarage");
  for (int32_t i = 0; i < g; ++i) w.ref(garage0 + i);
  for (int32_t i = 0; i < n; ++i) {
    if (i == 0) {
      w.u8(5);
      w.i32(house0);
      w.str("WareHouse");
      w.i32(1);
      w.str("availableVehicles");
      w.u8(3);
      w.str(kInts);
      w.i32(2);
    } else {
      w.classWithId(house0 + i, house0);
    }
    w.ref(ints0 + i);
  }
  for (int32_t i = 0; i < g; ++i) {
    if (i == 0) {
      w.u8(5);
      w.i32(garage0);
      w.str("PlayerGarage");
      w.i32(1);
      w.str("parkedVehicle");
      w.u8(0);
      w.u8(8);
      w.i32(2);
    } else {
      w.classWithId(garage0 + i, garage0);
    }
    w.i32(garages[static_cast<size_t>(i)]->parkedVehicle);
  }
  for (int32_t i = 0; i < n; ++i) {
    const auto size =
        static_cast<int32_t>(houses[static_cast<size_t>(i)]->availableVehicles->size());
    if (i == 0)
      w.listClass(ints0, kInts, 7, {}, 0);
    else
      w.classWithId(ints0 + i, ints0);
    w.ref(array0 + i);
    w.i32(size);
    w.i32(size);
  }
  for (int32_t i = 0; i < n; ++i) {
    const std::vector<int32_t>& v = *houses[static_cast<size_t>(i)]->availableVehicles;
    w.u8(15);
    w.i32(array0 + i);
    w.i32(static_cast<int32_t>(v.size()));
    w.u8(8);
    for (int32_t x : v) w.i32(x);
  }
  w.u8(11);
}

// Reads those bytes back, knowing their layout: records are checked for their kind and skipped
// where they only describe, counts and values are taken as they come. Anything else is refused.
class FlatReader {
 public:
  explicit FlatReader(const std::vector<uint8_t>& in) : p_(in.data()), end_(p_ + in.size()) {}
  bool ok() const { return ok_; }
  uint8_t u8() {
    if (p_ >= end_) return fail();
    return *p_++;
  }
  int32_t i32() {
    if (end_ - p_ < 4) return fail();
    int32_t v;
    std::memcpy(&v, p_, 4);
    p_ += 4;
    return v;
  }
  void skipStr() {
    uint32_t n = 0;
    for (int shift = 0;; shift += 7) {
      const uint8_t b = u8();
      n |= static_cast<uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80) || shift > 28) break;
    }
    if (static_cast<size_t>(end_ - p_) < n)
      fail();
    else
      p_ += n;
  }
  void expect(uint8_t kind) {
    if (u8() != kind) fail();
  }
  // A class record in full (its members' names, types and their infos) or by id.
  void skipClass() {
    const uint8_t kind = u8();
    i32();
    if (kind == 1) {
      i32();
      return;
    }
    if (kind != 4 && kind != 5) {
      fail();
      return;
    }
    skipStr();
    const int32_t members = i32();
    if (members < 0 || members > 8) {
      fail();
      return;
    }
    uint8_t types[8];
    for (int32_t m = 0; m < members; ++m) skipStr();
    for (int32_t m = 0; m < members; ++m) types[m] = u8();
    for (int32_t m = 0; m < members; ++m) {
      if (types[m] == 0 || types[m] == 7)
        u8();
      else if (types[m] == 3)
        skipStr();
      else if (types[m] == 4) {
        skipStr();
        i32();
      }
    }
    if (kind == 5) i32();
  }
  int32_t ref() {
    expect(9);
    return i32();
  }
  // A count that the rest of the stream could hold, at `each` bytes an element.
  size_t count(int32_t n, size_t each) {
    if (n < 0 || static_cast<size_t>(n) > static_cast<size_t>(end_ - p_) / each) return fail();
    return static_cast<size_t>(n);
  }
  bool atEnd() const { return p_ == end_; }

 private:
  uint8_t fail() {
    ok_ = false;
    p_ = end_;
    return 0;
  }
  const uint8_t* p_;
  const uint8_t* end_;
  bool ok_ = true;
};

std::optional<SaveData> flatDecode(const std::vector<uint8_t>& in) {
  FlatReader r(in);
  r.expect(0);
  for (int i = 0; i < 4; ++i) r.i32();
  r.expect(12);
  r.i32();
  r.skipStr();
  r.skipClass();
  r.ref();
  r.ref();
  r.skipClass();
  r.ref();
  const size_t n = r.count(r.i32(), 5);
  r.i32();
  r.skipClass();
  r.ref();
  const size_t g = r.count(r.i32(), 5);
  r.i32();
  auto skipArray = [&](size_t length) {
    r.expect(7);
    r.i32();
    r.u8();
    r.i32();
    if (static_cast<size_t>(r.i32()) != length) r.count(-1, 1);
    r.u8();
    r.skipStr();
    r.i32();
    for (size_t i = 0; i < length; ++i) r.ref();
  };
  skipArray(n);
  skipArray(g);
  SaveData d{WareHouseList(n), PlayerGarageList(g)};
  for (size_t i = 0; i < n; ++i) {
    r.skipClass();
    r.ref();
  }
  for (auto& garage : *d.playerGarages) {
    r.skipClass();
    garage.emplace().parkedVehicle = r.i32();
  }
  for (size_t i = 0; i < n; ++i) {
    r.skipClass();
    r.ref();
    r.i32();
    r.i32();
  }
  for (auto& house : *d.warehouses) {
    r.expect(15);
    r.i32();
    const size_t size = r.count(r.i32(), 4);
    r.expect(8);
    std::vector<int32_t>& v = house.emplace().availableVehicles.emplace(size);
    for (int32_t& x : v) x = r.i32();
  }
  r.expect(11);
  if (!r.ok() || !r.atEnd()) return std::nullopt;
  return d;
}

// Call it after the timing loop, when iterations() holds the full number of passes to divide by.
void report(benchmark::State& state, size_t allocs, size_t bytes) {
  state.counters["allocs_per_op"] =
      benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_Encode_Baseline(benchmark::State& state) {
  const SaveData d = sample();
  std::vector<uint8_t> out, game;
  flatEncode(d, out);
  encodeSaveData(d, game);
  if (out != game) return state.SkipWithError("the plain encoder writes other bytes than the game");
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
  encodeSaveData(sample(), in);
  if (flatDecode(in) != sample())
    return state.SkipWithError("the plain decoder reads another thing");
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
  // Built once, on the first call; later calls inside a timed loop only return the reference.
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
    // A failed write marks the run as an error and ends the loop after this pass.
    if (!eng::writeFileAtomically(filePath(), out)) state.SkipWithError("write failed");
  }
  state.counters["file_bytes"] = static_cast<double>(out.size());
}

// Read the whole file and decode it: what LoadGame costs.
void BM_LoadFile(benchmark::State& state) {
  std::vector<uint8_t> out;
  encodeSaveData(sample(), out);
  // Writes its own input, so this benchmark also works when a filter leaves out BM_SaveFile. The
  // count starts afterwards and leaves this write out.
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
