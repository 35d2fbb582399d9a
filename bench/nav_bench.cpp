// Navigation in a 500 m by 500 m town (a street grid of 10 by 10 blocks): path queries through
// the engine beside bare Detour findPath + findStraightPath on the same mesh and end points, the
// town's mesh build (whole and per tile), and a frame of 200 walking agents beside a bare crowd
// update on the same mesh.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/nav_world.h"
#include "platform/physics/box_collider.h"

namespace {

using eng::Vec3;

constexpr float kTown = 500;   // metres a side
constexpr int kBlocks = 10;    // blocks a side
constexpr float kStreet = 10;  // street width
constexpr float kPitch = kTown / kBlocks;
constexpr int kPairs = 512;
constexpr int kAgents = 200;
constexpr float kFrame = 1.0f / 60;
constexpr int kCrowdFrames = 600;  // 10 s: nobody reaches a destination across town

struct Town {
  eng::Engine e;
  std::vector<std::pair<Vec3, Vec3>> pairs;

  explicit Town(bool worker = false) {
    eng::Log::setEcho(false);
    eng::NavMeshBuildSettings s;
    s.buildThreads = worker ? eng::defaultBuildThreads() : 0;
    if (!worker) s.tilesPerFrame = 1 << 20;
    nav().setSettings(s);
    eng::SceneObject* ground = e.createObject("Ground");
    ground->transform().setPosition(Vec3(0, -0.5f, 0));
    ground->addComponent<eng::BoxCollider>()->setSize(Vec3(kTown, 1, kTown));
    ground->addComponent<eng::NavMeshSurface>();
    eng::SceneObject* blocks = e.createObject("Blocks");
    blocks->addComponent<eng::NavMeshSurface>()->area = eng::kNavAreaNotWalkable;
    const float side = kPitch - kStreet;
    for (int z = 0; z < kBlocks; ++z) {
      for (int x = 0; x < kBlocks; ++x) {
        const float h = 8.0f + static_cast<float>((x * 7 + z * 3) % 5) * 6.0f;
        eng::SceneObject* b = e.createObject("Block", blocks);
        b->transform().setPosition(Vec3(-kTown / 2 + (static_cast<float>(x) + 0.5f) * kPitch, h / 2,
                                        -kTown / 2 + (static_cast<float>(z) + 0.5f) * kPitch));
        b->addComponent<eng::BoxCollider>()->setSize(Vec3(side, h, side));
      }
    }
    nav().finishBuild();
    std::mt19937 rng(17);
    for (int i = 0; i < kPairs; ++i) pairs.emplace_back(streetPoint(rng), streetPoint(rng));
  }
  eng::NavMesh& nav() { return e.system<eng::NavMesh>(); }

  // A point on one of the inner streets, anywhere along it.
  static Vec3 streetPoint(std::mt19937& rng) {
    std::uniform_int_distribution<int> street(1, kBlocks - 1);
    std::uniform_real_distribution<float> along(-kTown / 2 + 10, kTown / 2 - 10);
    const float across = -kTown / 2 + static_cast<float>(street(rng)) * kPitch;
    const float a = along(rng);
    return rng() % 2 ? Vec3(across, 0, a) : Vec3(a, 0, across);
  }
};

Town& town() {
  static Town t;
  return t;
}

void BM_PathQuery_Engine(benchmark::State& state) {
  Town& t = town();
  eng::NavMeshPath path;
  size_t i = 0, corners = 0, found = 0;
  t.nav().calculatePath(t.pairs[0].first, t.pairs[0].second, path);  // buffers grow once
  const std::size_t allocs = bench::allocationCount();
  for (auto _ : state) {
    const auto& [a, b] = t.pairs[i++ % kPairs];
    found += t.nav().calculatePath(a, b, path);
    corners += path.corners.size();
    benchmark::DoNotOptimize(path.corners.data());
  }
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  state.counters["corners"] =
      static_cast<double>(corners) / static_cast<double>(state.iterations());
  state.counters["allocs_per_query"] = static_cast<double>(bench::allocationCount() - allocs) /
                                       static_cast<double>(state.iterations());
}
BENCHMARK(BM_PathQuery_Engine)->Unit(benchmark::kMicrosecond);

// The same work straight on Detour: nearest polygons of both points, findPath, findStraightPath,
// with the engine's node pool, extents and buffer sizes.
void BM_PathQuery_BareDetour(benchmark::State& state) {
  Town& t = town();
  dtNavMeshQuery* q = dtAllocNavMeshQuery();
  q->init(t.nav().backend().detourMesh(), 16384);
  dtQueryFilter filter;
  const float ext[3] = {2, 4, 2};
  std::vector<dtPolyRef> polys(2048);
  std::vector<float> straight(512 * 3);
  size_t i = 0, corners = 0, found = 0;
  for (auto _ : state) {
    const auto& [a, b] = t.pairs[i++ % kPairs];
    dtPolyRef sr = 0, er = 0;
    float sp[3], ep[3];
    q->findNearestPoly(&a.x, ext, &filter, &sr, sp);
    q->findNearestPoly(&b.x, ext, &filter, &er, ep);
    int np = 0, ns = 0;
    if (sr && er &&
        dtStatusSucceed(q->findPath(sr, er, sp, ep, &filter, polys.data(), &np, 2048)) && np) {
      q->findStraightPath(sp, ep, polys.data(), np, straight.data(), nullptr, nullptr, &ns, 512);
      ++found;
    }
    corners += static_cast<size_t>(ns);
    benchmark::DoNotOptimize(straight.data());
  }
  dtFreeNavMeshQuery(q);
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  state.counters["corners"] =
      static_cast<double>(corners) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PathQuery_BareDetour)->Unit(benchmark::kMicrosecond);

// The whole town built on this thread, each iteration from scratch.
void BM_TownBuild(benchmark::State& state) {
  Town& t = town();
  for (auto _ : state) {
    t.nav().rebuild();
    t.nav().finishBuild();
  }
  const eng::NavMeshBuildStats& s = t.nav().lastBuild();
  state.counters["tiles"] = s.tiles;
  state.counters["polygons"] = s.polygons;
  state.counters["layer_KiB"] = static_cast<double>(s.layerBytes) / 1024;
  state.counters["ms_per_tile"] = s.wallMs / s.tiles;
  state.counters["rasterise_ms_max_tile"] = s.maxTileRasteriseMs;
  state.counters["take_in_ms_per_tile"] = s.integrateMs / s.tiles;
  state.counters["take_in_ms_max_tile"] = s.maxTileIntegrateMs;
}
BENCHMARK(BM_TownBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

// A build on the default worker threads, frames 16 ms apart as at 60 fps: how many frames it
// takes and the slowest frame (the frame's share: taking finished tiles into the mesh).
void BM_TownBuildOnWorker(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto t = std::make_unique<Town>(true);
    state.ResumeTiming();
    t->nav().rebuild();
    int frames = 0;
    double slowest = 0;
    do {
      const auto start = std::chrono::steady_clock::now();
      t->e.step(kFrame);
      slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - start)
                                      .count());
      ++frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    } while (t->nav().state() == eng::NavMeshState::Building);
    state.counters["frames"] = frames;
    state.counters["slowest_frame_ms"] = slowest;
    state.PauseTiming();
    t.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TownBuildOnWorker)->Unit(benchmark::kMillisecond)->Iterations(1);

// Agents with destinations across town, placed the same way in both versions.
std::vector<std::pair<Vec3, Vec3>> crowdRoutes() {
  std::mt19937 rng(29);
  std::vector<std::pair<Vec3, Vec3>> r;
  for (int i = 0; i < kAgents; ++i) r.emplace_back(Town::streetPoint(rng), Town::streetPoint(rng));
  return r;
}

// The navigation service's frame with 200 agents on the town's mesh: what the engine's frame
// spends on them (the rest of the frame, physics of the town's colliders included, is not
// navigation's and is left out). The game time step is the last frame's, 1/60 s.
void BM_Crowd200_Engine(benchmark::State& state) {
  Town& t = town();
  std::vector<eng::SceneObject*> made;
  for (const auto& [from, to] : crowdRoutes()) {
    eng::SceneObject* o = t.e.createObject("Walker");
    o->transform().setPosition(from);
    auto* a = o->addComponent<eng::NavMeshAgent>();
    a->setDestination(to);
    made.push_back(o);
  }
  t.e.step(kFrame);
  const std::size_t allocs = bench::allocationCount();
  for (auto _ : state) t.nav().beforeUpdate();
  state.counters["allocs_per_frame"] = static_cast<double>(bench::allocationCount() - allocs) /
                                       static_cast<double>(state.iterations());
  for (eng::SceneObject* o : made) t.e.destroyImmediate(o);
}
BENCHMARK(BM_Crowd200_Engine)->Unit(benchmark::kMicrosecond)->Iterations(kCrowdFrames);

// The same crowd on a bare dtCrowd of the same mesh and settings, positions copied out.
void BM_Crowd200_BareDetour(benchmark::State& state) {
  Town& t = town();
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(t.nav().settings().maxAgents, 2 * t.nav().settings().agentRadius + 0.5f,
              t.nav().backend().detourMesh());
  dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
  avoid.adaptiveDivs = 7;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 3;
  crowd->setObstacleAvoidanceParams(0, &avoid);
  dtNavMeshQuery* q = dtAllocNavMeshQuery();
  q->init(t.nav().backend().detourMesh(), 2048);
  dtQueryFilter filter;
  const float ext[3] = {2, 4, 2};
  dtCrowdAgentParams p{};
  p.radius = 0.5f;
  p.height = 2;
  p.maxAcceleration = 8;
  p.maxSpeed = 3.5f;
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  std::vector<int> ids;
  for (const auto& [from, to] : crowdRoutes()) {
    dtPolyRef r = 0;
    float at[3], dest[3];
    q->findNearestPoly(&from.x, ext, &filter, &r, at);
    const int id = crowd->addAgent(at, &p);
    q->findNearestPoly(&to.x, ext, &filter, &r, dest);
    crowd->requestMoveTarget(id, r, dest);
    ids.push_back(id);
  }
  std::vector<Vec3> positions(ids.size());
  crowd->update(kFrame, nullptr);
  for (auto _ : state) {
    crowd->update(kFrame, nullptr);
    for (size_t i = 0; i < ids.size(); ++i) {
      const float* np = crowd->getAgent(ids[i])->npos;
      positions[i] = Vec3(np[0], np[1], np[2]);
    }
    benchmark::DoNotOptimize(positions.data());
  }
  dtFreeNavMeshQuery(q);
  dtFreeCrowd(crowd);
}
BENCHMARK(BM_Crowd200_BareDetour)->Unit(benchmark::kMicrosecond)->Iterations(kCrowdFrames);

}  // namespace

BENCHMARK_MAIN();
