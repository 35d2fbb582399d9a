// play: the game in a window, on the best scene available (docs/frontend.md).
//   play [--set key=value ...] [--settings FILE] [--frames N [--screenshot FILE]]
//        [--scene NAME] [--scenes DIR] [--help-overlay] [--mute]
// Exit status: 0 when the game ran (and the screenshot was written), 1 when it could not start
// or the screenshot failed, 2 for a usage error.
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/frontend_error.h"
#include "frontend/play_options.h"
#include "frontend/sound_bank.h"
#include "platform/core/data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/engine_setup.h"
#include "platform/platform_types.h"
#include "platform/settings/settings.h"

#if DT_HAVE_SPLINES
#include "splines/register_spline_types.h"
#endif

namespace {

// Every component type a scene may name, as drive registers them.
void registerTypes(eng::TypeRegistry& r) {
  eng::registerPlatformTypes(r);
#if DT_HAVE_SPLINES
  TrelvoPro::registerSplineTypes(r);
#endif
}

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
  eng::Settings& settings = eng::Settings::instance();
  const std::vector<std::string> rest =
      settings.applyCommandLine(argc, argv, "config/settings.json");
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

  registerTypes(eng::TypeRegistry::global());
  fe::registerBundledClips();
  if (const std::string note = fe::chooseVideoDriver(); !note.empty())
    std::printf("play: %s\n", note.c_str());

  eng::Engine engine;
  eng::EngineSetupOptions setup;
  setup.scenesFolder = options.scenesFolder;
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
    if (options.frames > 0) fo.fixedDelta = 1.0f / 60;
    fo.audio = !options.mute;
    fo.help = options.helpOverlay;
    fe::FrontEnd game(engine, settings, fo);
    return game.run();
  } catch (const fe::FrontendError& e) {
    std::fprintf(stderr, "play: %s\n", e.what());
    return 1;
  }
}
