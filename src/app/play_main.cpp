// play: the game in a window, on the best scene available (docs/frontend.md).
//   play [--set key=value ...] [--settings FILE] [--frames N [--screenshot FILE]]
//        [--scene NAME] [--scenes DIR] [--help-overlay] [--mute] [--script FILE]
// Exit status: 0 when the game ran (and the screenshot was written), 1 when it could not start,
// a screenshot failed or a script's command could not be carried out, 2 for a usage error (a
// script that does not read is one).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/frontend_error.h"
#include "frontend/play_options.h"
#include "frontend/play_script.h"
#include "gametypes/register_game.h"
#include "platform/core/data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/engine_setup.h"
#include "platform/prefs/prefs_service.h"
#include "platform/settings/data_location.h"
#include "platform/settings/settings.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> buildList(const eng::Engine& e) {
  std::vector<std::string> names;
  if (const eng::SceneSource* s = const_cast<eng::Engine&>(e).sceneSource())
    for (int i = 0;; ++i) {
      std::string n = s->nameAt(i);
      if (n.empty()) break;
      names.push_back(std::move(n));
    }
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  // The game's files are found from any working folder, as drive finds them: here first, then
  // beside the program and in the folders above it.
  const std::vector<fs::path> search = eng::programSearchFolders(argv[0]);
  eng::Settings& settings = eng::Settings::instance();
  const std::vector<std::string> rest =
      settings.applyCommandLine(argc, argv, eng::settingsFileIn(search));
  if (!settings.errors().empty()) return 2;  // each was logged, and warnings are echoed
  const fe::PlayOptions options = fe::parsePlayOptions(rest);
  if (options.usage) {
    std::fputs(fe::playUsage(), stdout);
    return 0;
  }
  if (!options.error.empty()) {
    std::fprintf(stderr, "play: %s\n%s", options.error.c_str(), fe::playUsage());
    return 2;
  }

  fe::PlayScript script;
  if (!options.script.empty()) {
    script = fe::readPlayScript(options.script);
    if (!script.error.empty()) {
      std::fprintf(stderr, "play: %s: %s\n", options.script.c_str(), script.error.c_str());
      return 2;
    }
  }

  registerGameTypes(eng::TypeRegistry::global());
  if (const std::string note = fe::chooseVideoDriver(); !note.empty())
    std::printf("play: %s\n", note.c_str());

  // The player's saved keys, for the whole run.
  const std::unique_ptr<eng::PrefsStore> store = eng::openPrefs(settings);
  const eng::PrefsScope usePrefs(*store);

  eng::Engine engine;
  eng::EngineSetupOptions setup;
  setup.scenesFolder = options.scenesFolder;
  if (setup.scenesFolder.empty()) {
    const fs::path setting = settings.getString("scenesFolder");
    const fs::path found = eng::findDataPath(setting / "build.json", search);
    if (!found.empty()) setup.scenesFolder = found.parent_path().string();
  }
  if (!eng::setUpEngine(engine, settings, setup).empty()) return 1;  // logged
  const std::string scene = fe::chooseScene(buildList(engine), options.scene);
  if (scene.empty()) {
    std::fprintf(stderr, "play: the build list has no scene to play\n");
    return 1;
  }
  try {
    engine.loadSceneNow(scene);
  } catch (const eng::DataError& e) {
    std::fprintf(stderr, "play: %s\n", e.what());
    return 1;
  }

  try {
    fe::FrontEndOptions fo;
    fo.frames = options.frames;
    fo.screenshot = options.screenshot;
    // Counted frames are of a fixed length, so a screenshot shows the same moment every time.
    if (options.frames > 0 || !options.script.empty()) fo.fixedDelta = 1.0f / 60;
    fo.audio = !options.mute;
    fo.help = options.helpOverlay;
    const fs::path sprites = eng::findDataPath("assets/sprites", search);
    if (!sprites.empty()) fo.spritesFolder = sprites.string();
    fe::FrontEnd game(engine, settings, fo);
    if (options.script.empty()) return game.run();
    const std::string failed = fe::runPlayScript(game, engine, script);
    if (failed.empty()) return 0;
    std::fprintf(stderr, "play: %s: %s\n", options.script.c_str(), failed.c_str());
    return 1;
  } catch (const fe::FrontendError& e) {
    std::fprintf(stderr, "play: %s\n", e.what());
    return 1;
  }
}
