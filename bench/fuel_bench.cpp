// The fuel tanks' fixed-step cost: 1,000 parked vehicles with a tank, of which one (or none) the
// player drives, beside a plain loop that tests the same 1,000 drive statuses and burns the one
// tank. A parked tank should cost the engine's hook call and one status test, nothing more.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "fuel/fuel_system.h"
#include "platform/core/engine.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_drive_status.h"

namespace {

constexpr int kVehicles = 1000;
constexpr float kStep = 0.02f;

struct Fleet {
  eng::Engine e;
  std::vector<FuelSystem*> tanks;
  std::vector<eng::VehicleDriveStatus*> statuses;

  explicit Fleet(bool oneDriven) {
    e.time().setFixedDelta(kStep);
    for (int i = 0; i < kVehicles; ++i) {
      eng::SceneObject* v = e.createObject("Vehicle");
      v->setActive(false);
      // The controller is switched off: its own simulation is not what is measured here.
      auto* controller = v->addComponent<eng::VehicleController>();
      controller->setEnabled(false);
      controller->motorRPM = 2000;
      statuses.push_back(v->addComponent<eng::VehicleDriveStatus>());
      tanks.push_back(v->addComponent<FuelSystem>());
      tanks.back()->fuelTankCapacity = 1e9f;
      tanks.back()->fuelTank = 1e9f;
      v->setActive(true);
    }
    if (oneDriven) statuses[kVehicles / 2]->vehicleStatus = eng::VehicleStatus::Player;
    e.advance(3, kStep);  // starts, list compaction
  }
};

void perTank(benchmark::State& state) {
  state.counters["ns_per_tank"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kVehicles,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One engine frame of one fixed step: every tank's consumption step.
void BM_FuelStep(benchmark::State& state) {
  Fleet f(state.range(0) != 0);
  for (auto _ : state) f.e.step(kStep);
  benchmark::DoNotOptimize(f.tanks[kVehicles / 2]->fuelTank);
  perTank(state);
  const std::size_t before = bench::allocationCount();
  constexpr int kFrames = 100;
  for (int i = 0; i < kFrames; ++i) f.e.step(kStep);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocationCount() - before) / kFrames;
}
BENCHMARK(BM_FuelStep)->ArgName("driven")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The baseline: the same status tests and the one burn in a tight loop over typed lists.
void BM_PlainStatusLoop(benchmark::State& state) {
  Fleet f(state.range(0) != 0);
  for (auto _ : state) {
    for (int i = 0; i < kVehicles; ++i) {
      if (f.statuses[size_t(i)]->vehicleStatus != eng::VehicleStatus::Player) continue;
      FuelSystem& t = *f.tanks[size_t(i)];
      t.fuelTank -= 2000 / 10000.0f * t.fuelConsumptionRate * kStep;
    }
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(f.tanks[kVehicles / 2]->fuelTank);
  perTank(state);
}
BENCHMARK(BM_PlainStatusLoop)->ArgName("driven")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// An engine frame with nothing in it: what every frame costs whatever the components.
void BM_EmptyFrame(benchmark::State& state) {
  eng::Engine e;
  e.time().setFixedDelta(kStep);
  e.advance(3, kStep);
  for (auto _ : state) e.step(kStep);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
