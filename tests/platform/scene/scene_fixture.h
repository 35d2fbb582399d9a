#pragma once
// A scenes folder of its own per test, a registry of its own holding the engine's types and a
// component type that has one field of each kind the loader reads and counts its hooks, and an
// engine on that registry reading from the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/log.h"
#include "platform/core/op_binding.h"
#include "platform/core/random.h"
#include "platform/platform_types.h"
#include "platform/prefs/temp_folder.h"
#include "platform/scene/file_scene_source.h"

namespace eng::testing {

enum class ProbeMode { Idle = 0, Busy = 1 };
inline EnumInfo describeEnum(ProbeMode) {
  static constexpr EnumValue values[] = {{"Idle", 0}, {"Busy", 1}};
  return {"ProbeMode", values};
}

struct Probe : Component {
  static void describe(TypeBuilder& t) {
    t.field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("mode", &Probe::mode)
        .field("other", &Probe::other)
        .field("peer", &Probe::peer)
        .field("targets", &Probe::targets)
        .field("onFire", &Probe::onFire)
        .op("Add", &Probe::Add)
        .op("Reset", &Probe::Reset);
  }
  int count = 0;
  float speed = 1;
  std::string label;
  Vec3 offset{0};
  ProbeMode mode = ProbeMode::Idle;
  ObjectRef other;
  Ref<Probe> peer;
  std::vector<ObjectRef> targets;
  OpBinding onFire;

  void Add(int n) { count += n; }
  void Reset() { count = 0; }

  static inline int hooks = 0;  // every hook of every probe, since the last reset

 protected:
  void onCreate() override { ++hooks; }
  void onEnable() override { ++hooks; }
};

class SceneFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerPlatformTypes(types);
    types.add<Probe>("Probe");
    Log::clear();
    random().seed(1);
    Probe::hooks = 0;
    std::filesystem::create_directories(dir_.path() / "templates");
  }

  void write(const std::string& relative, const std::string& text) {
    const auto p = dir_.path() / relative;
    std::filesystem::create_directories(p.parent_path());
    writeAll(p.string(), text);
  }
  std::string file(const std::string& relative) const { return dir_.file(relative); }
  // Lists the scenes (each in "<Name>.json") and points the engine at the folder.
  void useScenes(const std::vector<std::string>& names) {
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "\"" : ", \"") + n + "\"";
    write("build.json", "{\"format\": 1, \"scenes\": [" + list + "]}");
    e.setSceneSource(makeFileSceneSource(dir_.path().string()));
  }

  TempFolder dir_;
  TypeRegistry types;
  Engine e{types};
};

}  // namespace eng::testing
