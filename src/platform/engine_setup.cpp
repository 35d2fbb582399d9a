/*
 * Carries settings into an Engine, the random generator and the analytics log. setUpEngine applies
 * the clock, loading and screen settings, then seeds, installs the scene source and opens the log.
 * A scene folder fault is kept as text, so the analytics steps still run and the caller gets the
 * fault at the end.
 */
#include "platform/engine_setup.h"

#include <chrono>
#include <memory>

#include "platform/analytics/analytics_log.h"
#include "platform/core/data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/os/data_folder.h"
#include "platform/scene/file_scene_source.h"
#include "platform/settings/settings.h"
#include "platform/ui/ui_pointer.h"

namespace eng {

void applyEngineSettings(Engine& e, const Settings& s) {
  e.time().setFixedDelta(s.getFloat("time.fixedStep"));
  e.time().setMaxDelta(s.getFloat("time.maxDelta"));
  e.setAsyncLoadFrames(s.getInt("scene.asyncLoadFrames"));
  // Touches reach buttons through the screen they are measured on.
  e.system<UiPointer>().setScreenSize(Vec2(static_cast<float>(s.getInt("window.width")),
                                           static_cast<float>(s.getInt("window.height"))));
}

std::string setUpEngine(Engine& e, const Settings& s, const EngineSetupOptions& o) {
  applyEngineSettings(e, s);
  const int seed = s.getInt("random.seed");
  const uint64_t unset =
      o.seedWhenUnset != 0
          ? o.seedWhenUnset
          : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // A non-zero setting wins, then seedWhenUnset, then the clock. A negative setting wraps as it
  // widens: -1 seeds with 2^64 - 1.
  random().seed(seed != 0 ? static_cast<uint64_t>(seed) : unset);
  const std::string scenes = o.scenesFolder.empty() ? s.getString("scenesFolder") : o.scenesFolder;
  std::string sourceError;
  try {
    e.setSceneSource(makeFileSceneSource(scenes));
  } catch (const DataError& err) {
    // Only DataError is absorbed; another exception type would leave setUpEngine before analytics
    // is set up.
    sourceError = err.what();
    Log::error("no scenes: " + sourceError);
  }
  if (o.openAnalytics) {
    const std::string events = s.getString("analytics.file");
    AnalyticsLog::instance().open(events.empty() ? events : dataFile(events, s).string());
  }
  // Game time of whichever engine is running when an event is logged: the log outlives any
  // one engine.
  AnalyticsLog::instance().setClock([] {
    // Looked up at each call, so the long-lived log holds no pointer to an engine that may be
    // gone.
    const Engine* running = Engine::current();
    return running ? running->time().time() : 0.0;
  });
  return sourceError;
}

}  // namespace eng
