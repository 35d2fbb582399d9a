// The town of the camper-van mode (scenes/TownView.json and its templates) as the game pays for
// it:
//  - loading it: a fresh engine builds TownView from the files, beside the plain build of the
//    same objects: the bare read and JSON parse of the same files (what any loader does before
//    it makes a single object), then the objects the load made (names, parents, local poses,
//    active flags and components, recorded from one load beforehand) made in code, as
//    scene_bench makes its scenes. The components keep their defaults there, so the plain
//    build does a little less than the load (no field is written) and the ratio errs against
//    the engine;
//  - a second of play in it: 20 crates dropped onto High Street among its ~170 static colliders,
//    its walker walking and its navigation crowd stepped, beside the same crates dropped onto a
//    bare plane in an otherwise empty engine. The difference is what the town's statics, mesh
//    and walker cost each frame, and the heap allocations per frame of each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/platform_types.h"
#include "platform/scene/file_scene_source.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kCrates = 20;
constexpr int kFrames = 60;

const std::string kScenes = DT_SCENES_DIR;

// Every file TownView reads: the scene and each template it names, directly or through others.
const std::vector<std::string> kFiles = {"TownView.json",
                                         "templates/Town.json",
                                         "templates/TownRoads.json",
                                         "templates/RoadSegment.json",
                                         "templates/TownPavement.json",
                                         "templates/TownHouse.json",
                                         "templates/TownShop.json",
                                         "templates/TownApartment.json",
                                         "templates/TownTree.json",
                                         "templates/StreetLight.json",
                                         "templates/TownRamp.json",
                                         "templates/TownPark.json",
                                         "templates/TownSquare.json",
                                         "templates/GasStation.json",
                                         "templates/Crate.json"};

double secondsOf(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// What one load of TownView made, object by object (parents before children).
struct TownObject {
  std::string name;
  int parent = -1;  // index in the list, -1 for a root
  eng::Vec3 position{0};
  eng::Quat rotation{1, 0, 0, 0};
  eng::Vec3 scale{1};
  bool active = true;
  std::vector<const eng::TypeInfo*> components;
};

std::vector<TownObject> recordTown() {
  auto e = std::make_unique<eng::Engine>();
  e->setSceneSource(eng::makeFileSceneSource(kScenes));
  e->loadSceneNow("TownView");
  std::vector<TownObject> out;
  std::vector<std::pair<const eng::SceneObject*, int>> todo;
  for (eng::SceneObject* r : e->activeScene().roots) todo.emplace_back(r, -1);
  std::reverse(todo.begin(), todo.end());
  while (!todo.empty()) {  // pre-order, in the scene's own order
    const auto [o, parent] = todo.back();
    todo.pop_back();
    TownObject t;
    t.name = o->name();
    t.parent = parent;
    t.position = o->transform().localPosition();
    t.rotation = o->transform().localRotation();
    t.scale = o->transform().localScale();
    t.active = o->activeSelf();
    for (const eng::Component* c : o->components())
      if (c->type().creatable()) t.components.push_back(&c->type());
    out.push_back(std::move(t));
    const int at = static_cast<int>(out.size()) - 1;
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
      todo.emplace_back(*it, at);
  }
  e.reset();
  return out;
}

// The plain build: every object made as a root, posed, given its components and linked from the
// bottom up (each link made while its parent is still a root), then the inactive ones switched
// off.
void makeTown(eng::Engine& e, const std::vector<TownObject>& town) {
  std::vector<eng::SceneObject*> made;
  made.reserve(town.size());
  for (const TownObject& t : town) {
    eng::SceneObject* o = e.createObject(t.name);
    o->transform().setLocalPosition(t.position);
    o->transform().setLocalRotation(t.rotation);
    o->transform().setLocalScale(t.scale);
    for (const eng::TypeInfo* c : t.components) o->addComponent(*c);
    made.push_back(o);
  }
  for (size_t i = town.size(); i-- > 0;)
    if (town[i].parent >= 0) made[i]->setParent(made[static_cast<size_t>(town[i].parent)], false);
  for (size_t i = 0; i < town.size(); ++i)
    if (!town[i].active) made[i]->setActive(false);
}

void BM_TownLoad(benchmark::State& state) {
  eng::registerPlatformTypes();
  eng::Log::setEcho(false);
  const std::vector<TownObject> recorded = recordTown();
  double bare = 0, engine = 0;
  size_t objects = 0, plainObjects = 0;
  for (auto _ : state) {
    auto plain = std::make_unique<eng::Engine>();
    auto t0 = std::chrono::steady_clock::now();
    size_t members = 0;
    for (const std::string& f : kFiles)
      members += nlohmann::json::parse(readFile(kScenes + "/" + f)).size();
    benchmark::DoNotOptimize(members);
    makeTown(*plain, recorded);
    const double b = secondsOf(std::chrono::steady_clock::now() - t0);
    plainObjects = plain->allObjects().size();
    plain.reset();

    auto e = std::make_unique<eng::Engine>();
    e->setSceneSource(eng::makeFileSceneSource(kScenes));
    t0 = std::chrono::steady_clock::now();
    e->loadSceneNow("TownView");
    const double en = secondsOf(std::chrono::steady_clock::now() - t0);
    objects = e->allObjects().size();
    e.reset();  // joins the navigation build's threads; not part of the load
    bare += b;
    engine += en;
    state.SetIterationTime(b + en);
  }
  if (plainObjects != objects)
    state.SkipWithError("the plain build made another number of objects");
  const auto n = static_cast<double>(state.iterations());
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["plain_build_ms"] = bare * 1e3 / n;
  state.counters["engine_load_ms"] = engine * 1e3 / n;
  state.counters["load_over_plain"] = engine / bare;
}
BENCHMARK(BM_TownLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

// Crates in a 5 by 4 grid 2 to 5 m above High Street's eastbound lane, west of the middle.
eng::Vec3 cratePosition(int i) {
  return {-60.0f + static_cast<float>(i % 5) * 3.0f, 2.0f + static_cast<float>(i / 5),
          -2.0f + static_cast<float>(i % 2) * 0.5f};
}

void addCrates(eng::Engine& e) {
  for (int i = 0; i < kCrates; ++i) {
    eng::SceneObject* o = e.createObject("Crate");
    o->transform().setPosition(cratePosition(i));
    o->addComponent<eng::Rigidbody>()->setMass(2);
    o->addComponent<eng::BoxCollider>();
  }
}

std::unique_ptr<eng::Engine> town() {
  auto e = std::make_unique<eng::Engine>();
  e->time().setFixedDelta(kDt);
  e->setSceneSource(eng::makeFileSceneSource(kScenes));
  e->loadSceneNow("TownView");
  e->system<eng::NavMesh>().finishBuild();
  addCrates(*e);
  // The walker crosses town meanwhile, so the crowd has work.
  if (eng::SceneObject* v = e->findPath("/Visitor")) {
    auto* agent = v->getComponent<eng::NavMeshAgent>();
    agent->warp({-144, 0, -109.5f});
    agent->setDestination({36.5f, 0, -144});
  }
  e->step(kDt);
  return e;
}

std::unique_ptr<eng::Engine> plane() {
  auto e = std::make_unique<eng::Engine>();
  e->time().setFixedDelta(kDt);
  e->createObject("Ground")->addComponent<eng::PlaneCollider>();
  addCrates(*e);
  e->step(kDt);
  return e;
}

// Seconds for kFrames frames; `allocs` gains the heap allocations they made.
double timeFrames(eng::Engine& e, std::size_t& allocs) {
  const std::size_t a0 = bench::allocationCount();
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) e.step(kDt);
  const double s = secondsOf(std::chrono::steady_clock::now() - t0);
  allocs += bench::allocationCount() - a0;
  return s;
}

// Both worlds are made afresh each iteration and their seconds interleaved, so drift in the
// machine's speed touches both alike.
void BM_TownFirstSecond(benchmark::State& state) {
  eng::registerPlatformTypes();
  eng::Log::setEcho(false);
  double bare = 0, inTown = 0;
  std::size_t bareAllocs = 0, townAllocs = 0;
  for (auto _ : state) {
    auto p = plane();
    auto t = town();
    const double b = timeFrames(*p, bareAllocs);
    const double en = timeFrames(*t, townAllocs);
    bare += b;
    inTown += en;
    state.SetIterationTime(b + en);
  }
  const auto frames = static_cast<double>(state.iterations()) * kFrames;
  state.counters["plane_us_per_frame"] = bare * 1e6 / frames;
  state.counters["town_us_per_frame"] = inTown * 1e6 / frames;
  state.counters["town_over_plane"] = inTown / bare;
  state.counters["plane_allocs_per_frame"] = static_cast<double>(bareAllocs) / frames;
  state.counters["town_allocs_per_frame"] = static_cast<double>(townAllocs) / frames;
}
BENCHMARK(BM_TownFirstSecond)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
