// play: the game in a window, on the best scene available (docs/frontend.md).
//   play [--set key=value ...] [--settings FILE] [--frames N [--screenshot FILE]]
//        [--scene NAME] [--scenes DIR] [--help-overlay] [--mute] [--script FILE [--out DIR]]
//        [--stats]
// Exit status: 0 when the game ran (and the screenshot was written), 1 when it could not start,
// a screenshot failed or a script's command could not be carried out, 2 for a usage error (a
// script that does not read is one).
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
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
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/engine_setup.h"
#include "platform/files/temp_folder.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_service.h"
#include "platform/replay/recording.h"
#include "platform/replay/session_recorder.h"
#include "platform/replay/session_replayer.h"
#include "platform/scene/scene_catalogue.h"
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

// The scenes folder: the one given, else the scenesFolder setting's found where drive finds it.
std::string scenesFolderOf(const std::string& given, const eng::Settings& settings,
                           const std::vector<fs::path>& search) {
  if (!given.empty()) return given;
  const fs::path setting = settings.getString("scenesFolder");
  const fs::path found = eng::findDataPath(setting / "build.json", search);
  return found.empty() ? std::string() : found.parent_path().string();
}

std::vector<std::string> buildListIn(const std::string& folder) {
  std::vector<std::string> names;
  if (folder.empty()) return names;
  try {
    const eng::SceneCatalogue list = eng::SceneCatalogue::readFolder(folder);
    for (const auto& e : list.scenes()) names.push_back(e.name);
  } catch (const eng::DataError&) {
    // A broken list is reported when a scene is played from it; the help lists nothing.
  }
  return names;
}

bool saveSession(eng::Engine& engine, const std::string& file) {
  std::string why;
  const eng::Recording r = engine.findSystem<eng::SessionRecorder>()->finish(why);
  if (why.empty()) eng::saveRecording(r, file, why);
  if (!why.empty()) {
    std::fprintf(stderr, "play: %s: %s; nothing recorded\n", file.c_str(), why.c_str());
    return false;
  }
  std::printf("play: recorded %zu frames to %s, final hash %016llx\n", r.frames.size(),
              file.c_str(), static_cast<unsigned long long>(r.finalHash));
  return true;
}

int replayInWindow(eng::Engine& engine, eng::PrefsStore& store, const eng::Recording& r,
                   const fe::PlayOptions& options) {
  eng::random().seed(r.seed);
  eng::SessionReplayer replayer(engine, store, r);
  fe::FrontEndOptions fo;
  fo.audio = !options.mute;
  fo.help = options.helpOverlay;
  fo.frames = options.frames;
  fo.screenshot = options.screenshot;
  fo.replayStep = [&replayer] { return replayer.step(); };
  try {
    fe::FrontEnd game(engine, eng::Settings::instance(), fo);
    game.run();
  } catch (const fe::FrontendError& e) {
    std::fprintf(stderr, "play: %s\n", e.what());
    return 1;
  }
  const eng::ReplayResult& res = replayer.result();
  if (res.diverged) {
    std::printf("play: %s: %s", options.replay.c_str(), res.report.c_str());
    return 1;
  }
  std::printf("play: %s: replayed %ld of %zu frames as recorded, final hash %016llx\n",
              options.replay.c_str(), res.frames, replayer.frameCount(),
              static_cast<unsigned long long>(res.finalHash));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Each line goes out as it is written, also into a pipe or a file: a run that goes on (or is
  // stopped) has said what it does.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // The game's files are found from any working folder, as drive finds them: here first, then
  // beside the program and in the folders above it.
  const std::vector<fs::path> search = eng::programSearchFolders(argv[0]);
  eng::Settings& settings = eng::Settings::instance();
  const std::vector<std::string> rest =
      settings.applyCommandLine(argc, argv, eng::settingsFileIn(search));
  if (!settings.errors().empty()) return 2;  // each was logged, and warnings are echoed
  fe::PlayOptions options = fe::parsePlayOptions(rest);
  if (options.usage) {
    const std::string help =
        fe::playHelp(buildListIn(scenesFolderOf(options.scenesFolder, settings, search)));
    std::fputs(help.c_str(), stdout);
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

  // A replay starts as its recording did: the recording's settings on the defaults, its saved
  // keys in a data folder of its own (the player's are not touched), its seed.
  eng::Recording recording;
  std::optional<eng::TempFolder> replayFolder;
  if (!options.replay.empty()) {
    try {
      recording = eng::loadRecording(options.replay);
    } catch (const eng::RecordingError& e) {
      std::fprintf(stderr, "play: %s\n", e.what());
      return 2;
    }
    settings.reset();
    for (const std::string& f : eng::applyRecordedSettings(recording))
      std::fprintf(stderr, "play: %s: %s\n", options.replay.c_str(), f.c_str());
    replayFolder.emplace("play-replay");
    if (replayFolder->path().empty()) return 1;
    settings.set("dataFolder", replayFolder->path());
  }

  registerGameTypes(eng::TypeRegistry::global());
  const std::string noDisplay = fe::chooseVideoDriver();
  if (!noDisplay.empty()) std::printf("play: %s\n", noDisplay.c_str());

  // The player's saved keys, for the whole run.
  const std::unique_ptr<eng::PrefsStore> store = eng::openPrefs(settings);
  if (replayFolder) eng::writeRecordedSaves(recording, *store);
  const eng::PrefsScope usePrefs(*store);

  eng::Engine engine;
  eng::EngineSetupOptions setup;
  setup.scenesFolder = scenesFolderOf(options.scenesFolder, settings, search);
  if (!eng::setUpEngine(engine, settings, setup).empty()) return 1;  // logged
  if (replayFolder) return replayInWindow(engine, *store, recording, options);
  if (!options.record.empty())
    engine.addSystem<eng::SessionRecorder>(*store, std::string(DT_GAME_VERSION));
  const std::vector<std::string> scenes = buildList(engine);
  const std::string scene = fe::chooseScene(scenes, options.scene);
  if (scene.empty()) {
    std::fprintf(stderr, "play: the build list has no scene to play\n");
    return 1;
  }
  if (const std::string why = fe::sceneNotFound(scenes, scene); !why.empty()) {
    std::fprintf(stderr, "play: %s\n", why.c_str());
    return 1;
  }
  // Offscreen nobody sees the window, so a run with no end of its own would go on unseen: it
  // plays a few seconds and leaves the last frame where it says.
  if (!noDisplay.empty() && options.frames == 0 && options.script.empty()) {
    options.frames = fe::kOffscreenFrames;
    options.screenshot = fe::outPath(options.outFolder, "play-" + scene + ".png");
    std::printf(
        "play: %d frames, then the last one to %s (--frames N and --screenshot FILE "
        "choose)\n",
        options.frames, options.screenshot.c_str());
  }
  try {
    // Told as an input: a recording loads it first.
    eng::InputEvent load;
    load.kind = eng::InputEvent::Kind::Scene;
    load.text = scene;
    engine.system<eng::Input>().notify(load);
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
    // A timing from outside (--real-time) wants the clock's frames, as a player has them.
    if (options.frames > 0 || (!options.script.empty() && !options.realTime))
      fo.fixedDelta = 1.0f / 60;
    fo.audio = !options.mute;
    fo.help = options.helpOverlay;
    fo.finishFrames = options.stats;
    const fs::path sprites = eng::findDataPath("assets/sprites", search);
    if (!sprites.empty()) fo.spritesFolder = sprites.string();
    if (!fo.screenshot.empty()) {
      std::error_code ec;
      fs::create_directories(fs::path(fo.screenshot).parent_path(), ec);
    }
    fe::FrontEnd game(engine, settings, fo);
    auto printStats = [&] {
      if (options.stats)
        std::printf("play: frame time: %s\n", game.frameTimeStats().summary().c_str());
    };
    if (options.script.empty()) {
      const int status = game.run();
      if (status == 0 && !fo.screenshot.empty())
        std::printf("play: wrote %s\n", fo.screenshot.c_str());
      printStats();
      if (!options.record.empty()) return saveSession(engine, options.record) ? status : 1;
      return status;
    }
    const std::string out = options.outFolder.empty() ? fe::defaultOutFolder() : options.outFolder;
    const std::string failed = fe::runPlayScript(game, engine, script, out, options.realTime);
    printStats();
    if (failed.empty()) return 0;
    std::fprintf(stderr, "play: %s: %s\n", options.script.c_str(), failed.c_str());
    return 1;
  } catch (const fe::FrontendError& e) {
    std::fprintf(stderr, "play: %s\n", e.what());
    return 1;
  }
}
