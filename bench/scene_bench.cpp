// Building a scene from its data, beside the plain version of the same work: the JSON library
// parsing the same text, and the engine making the same tree of objects in code. The scenes
// hold the same number of objects flat, and in chains 1,000 deep (the deepest a scene may nest):
// the time per object must not grow with the depth.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/data.h"
#include "platform/core/engine.h"
#include "platform/platform_types.h"
#include "platform/scene/scene_loader.h"

namespace {

// `objects` objects in chains `depth` long, each object with a name and a position.
std::string sceneText(int objects, int depth) {
  std::string s = R"({"format": 1, "objects": [)";
  for (int chain = 0; chain < objects / depth; ++chain) {
    if (chain) s += ",";
    for (int i = 0; i < depth; ++i) {
      s += R"({"name": "N)" + std::to_string(i) + R"(", "position": [0, 1, 0])";
      s += i + 1 < depth ? R"(, "children": [)" : "}";
    }
    for (int i = 1; i < depth; ++i) s += "]}";
  }
  return s + "]}";
}

void perObject(benchmark::State& state, int objects) {
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void unload(eng::Engine& e, eng::Scene& scene) {
  while (!scene.roots.empty()) e.destroyImmediate(scene.roots.back());
}

// The loader: parse, check and build every object, then tear the scene down.
void BM_BuildFromData(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0)), depth = static_cast<int>(state.range(1));
  const std::string text = sceneText(objects, depth);
  eng::registerPlatformTypes();
  eng::Engine e;
  eng::SceneLoader loader(e, "no-templates");
  for (auto _ : state) {
    eng::Scene scene;
    loader.build(eng::DataView::parse(text, "bench.json"), scene);
    unload(e, scene);
  }
  perObject(state, objects);
}
BENCHMARK(BM_BuildFromData)
    ->Args({16000, 1})
    ->Args({16000, 1000})
    ->Args({1000, 1000})
    ->Unit(benchmark::kMillisecond);

// The baseline: the JSON library's own parse of the same text, then the same objects made in
// code from the parsed tree, then the same teardown. Objects are made as roots and linked from
// the bottom up, so each link is as cheap as the engine's API allows at any depth.
void BM_ParseAndMakeInCode(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0)), depth = static_cast<int>(state.range(1));
  const std::string text = sceneText(objects, depth);
  eng::Engine e;
  struct Made {
    eng::SceneObject* object;
    int parent;  // index into the list, -1 for a root
  };
  std::vector<Made> made;
  std::vector<std::pair<const nlohmann::ordered_json*, int>> todo;
  for (auto _ : state) {
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
    made.clear();
    for (const auto& o : doc["objects"]) todo.emplace_back(&o, -1);
    while (!todo.empty()) {  // pre-order: every parent before its children
      auto [def, parent] = todo.back();
      todo.pop_back();
      eng::SceneObject* o = e.createObject((*def)["name"].get<std::string>());
      const auto& p = (*def)["position"];
      o->transform().setLocalPosition({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
      made.push_back({o, parent});
      if (def->contains("children"))
        for (const auto& c : (*def)["children"])
          todo.emplace_back(&c, static_cast<int>(made.size()) - 1);
    }
    // Children first: each is linked while its parent is still a root.
    for (auto it = made.rbegin(); it != made.rend(); ++it)
      if (it->parent >= 0)
        it->object->setParent(made[static_cast<size_t>(it->parent)].object, false);
    while (!e.activeScene().roots.empty()) e.destroyImmediate(e.activeScene().roots.back());
  }
  perObject(state, objects);
}
BENCHMARK(BM_ParseAndMakeInCode)
    ->Args({16000, 1})
    ->Args({16000, 1000})
    ->Args({1000, 1000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
