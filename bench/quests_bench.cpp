// The route line of the camper-van mode as the game pays for it: one refresh of FindAndDrawPath
// in the CamperVanMode scene (a path across the town from the campsite to the library, the route
// points, the rounded line handed to the line renderer), beside the bare path query over the
// same mesh between the same two points. The difference is what building and handing over the
// line costs on top of the query it cannot do without.
#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "core/game_manager.h"
#include "gametypes/register_game.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/nav/nav_mesh.h"
#include "platform/scene/file_scene_source.h"
#include "quests/find_and_draw_path.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The scene loaded once, its mesh built, the route aimed from the character at the library.
struct CamperVanScene {
  CamperVanScene() {
    eng::Log::setEcho(false);
    registerGameTypes(eng::TypeRegistry::global());
    engine = std::make_unique<eng::Engine>();
    engine->setSceneSource(eng::makeFileSceneSource(DT_SCENES_DIR));
    engine->loadSceneNow("CamperVanMode");
    engine->step(kDt);
    engine->system<eng::NavMesh>().finishBuild();
    engine->step(kDt);
    from = engine->findPath("/Player");
    to = engine->findPath("/Town/Places/Library");
    route = engine->findPath("/GameManager")->getComponent<FindAndDrawPath>();
    route->target = to;
    route->TogglePathRendering(true);
  }
  std::unique_ptr<eng::Engine> engine;
  eng::SceneObject* from = nullptr;
  eng::SceneObject* to = nullptr;
  FindAndDrawPath* route = nullptr;
};

double allocsPer(const benchmark::State& state, std::size_t before) {
  return static_cast<double>(bench::allocationCount() - before) /
         static_cast<double>(state.iterations());
}

CamperVanScene& scene() {
  static CamperVanScene s;
  return s;
}

void BM_RouteRefresh(benchmark::State& state) {
  CamperVanScene& s = scene();
  const std::size_t before = bench::allocationCount();
  for (auto _ : state) {
    s.route->refreshPath();
    benchmark::DoNotOptimize(s.route->points().data());
  }
  state.counters["points"] = static_cast<double>(s.route->points().size());
  state.counters["allocs/refresh"] = allocsPer(state, before);
}
BENCHMARK(BM_RouteRefresh)->Unit(benchmark::kMicrosecond);

void BM_RouteRefresh_BarePathQuery(benchmark::State& state) {
  CamperVanScene& s = scene();
  eng::NavMesh& nav = s.engine->system<eng::NavMesh>();
  const eng::Vec3 a = s.from->transform().position();
  const eng::Vec3 b = s.to->transform().position();
  eng::NavMeshPath path;
  const std::size_t before = bench::allocationCount();
  for (auto _ : state) {
    nav.calculatePath(a, b, path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  state.counters["corners"] = static_cast<double>(path.corners.size());
  state.counters["allocs/refresh"] = allocsPer(state, before);
}
BENCHMARK(BM_RouteRefresh_BarePathQuery)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
