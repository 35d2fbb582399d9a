#pragma once
// The shell tests' set-up: the gameplay core's fixture (an engine with the game's types, saved
// keys on the disk, cleared logs, inactive() and frames()) with the shell's types, and a build
// list of empty scenes of the test's own for the loads the shell makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "core/core_fixture.h"
#include "platform/core/engine.h"
#include "shell/register_shell_types.h"
#include "util/scene_text.h"

namespace shell_testing {

class ShellTest : public core_testing::CoreTest {
 protected:
  ShellTest() {
    static const bool registered = [] {
      registerShellTypes(eng::TypeRegistry::global());
      return true;
    }();
    (void)registered;
  }

  // A build list of empty scenes by these names, in this order, that the engine reads.
  void build(std::initializer_list<std::pair<std::string, std::string>> scenes) {
    scenes_.reset(new game_testing::SceneText(scenes));
    scenes_->attach(e);
  }
  // A template file beside the scenes of build() (scenes/templates/<name>.json).
  void addTemplate(const std::string& name, const std::string& text) {
    const std::filesystem::path dir = std::filesystem::path(scenes_->folder()) / "templates";
    std::filesystem::create_directories(dir);
    eng::testing::writeAll((dir / (name + ".json")).string(), text);
  }
  const std::string& activeScene() { return e.activeScene().name; }

 private:
  std::unique_ptr<game_testing::SceneText> scenes_;
};

}  // namespace shell_testing
