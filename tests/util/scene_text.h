#pragma once
// Scenes written inline: a folder of the test's own with a build list, and an engine reading it.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/core/engine.h"
#include "platform/prefs/temp_folder.h"
#include "platform/scene/file_scene_source.h"

namespace game_testing {

class SceneText {
 public:
  // Each scene is (name, file text); the build list names them in order.
  explicit SceneText(std::initializer_list<std::pair<std::string, std::string>> scenes) {
    std::string list;
    for (const auto& [name, text] : scenes) {
      list += (list.empty() ? "\"" : ", \"") + name + "\"";
      eng::testing::writeAll(dir_.file(name + ".json"), text);
    }
    eng::testing::writeAll(dir_.file("build.json"), "{\"scenes\": [" + list + "]}");
  }
  void attach(eng::Engine& e) const { e.setSceneSource(eng::makeFileSceneSource(folder())); }
  std::string folder() const { return dir_.path().string(); }

 private:
  eng::testing::TempFolder dir_;
};

}  // namespace game_testing
