// The scene files of the game: every one in the build list loads and runs a few frames, every
// scene file in the folder is listed, and every template file loads on its own. Scenes name the
// game libraries' components as well as the engine's, so every type is registered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "gametypes/register_game.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/scene/file_scene_source.h"
#include "platform/scene/scene_catalogue.h"
#include "platform/scene/scene_loader.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

fs::path scenesFolder() {
  if (const char* src = std::getenv("DT_SOURCE_DIR")) return fs::path(src) / "scenes";
  return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "scenes";
}

TEST(SceneFiles, EveryListedSceneLoadsAndRuns) {
  registerGameTypes(TypeRegistry::global());
  const SceneCatalogue catalogue = SceneCatalogue::readFolder(scenesFolder().string());
  ASSERT_FALSE(catalogue.scenes().empty());
  for (const SceneCatalogue::Entry& s : catalogue.scenes()) {
    SCOPED_TRACE(s.name);
    Log::clear();
    random().seed(1);
    Engine e;
    e.setSceneSource(makeFileSceneSource(scenesFolder().string()));
    try {
      e.loadSceneNow(s.name);
    } catch (const DataError& err) {
      ADD_FAILURE() << err.what();
      continue;
    }
    EXPECT_FALSE(e.activeScene().roots.empty());
    e.advance(10, 0.02f);
    EXPECT_FALSE(Log::contains("", LogLevel::Error)) << "errors were logged";
  }
}

TEST(SceneFiles, EverySceneFileIsInTheBuildList) {
  const SceneCatalogue catalogue = SceneCatalogue::readFolder(scenesFolder().string());
  for (const auto& f : fs::directory_iterator(scenesFolder())) {
    if (!f.is_regular_file() || f.path().extension() != ".json" ||
        f.path().filename() == "build.json")
      continue;
    const bool listed = std::any_of(catalogue.scenes().begin(), catalogue.scenes().end(),
                                    [&](const auto& s) { return fs::path(s.file) == f.path(); });
    EXPECT_TRUE(listed) << f.path() << " is not in build.json, so no test loads it";
  }
}

TEST(SceneFiles, EveryTemplateFileLoads) {
  registerGameTypes(TypeRegistry::global());
  const fs::path templates = scenesFolder() / "templates";
  if (!fs::exists(templates)) GTEST_SKIP() << "no template files yet";
  for (const auto& f : fs::directory_iterator(templates)) {
    if (f.path().extension() != ".json") continue;
    SCOPED_TRACE(f.path().string());
    Engine e;
    try {
      SceneObject* t = SceneLoader(e, templates.string()).loadTemplate(f.path().stem().string());
      EXPECT_TRUE(t && t->isTemplate());
    } catch (const DataError& err) {
      ADD_FAILURE() << err.what();
    }
  }
}

}  // namespace
}  // namespace eng
