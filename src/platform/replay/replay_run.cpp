/*
 * Runs one recording from start to finish in an engine of its own and reports whether it stayed on
 * course. It borrows process-wide state (settings, log, analytics, random numbers), so replays
 * must not overlap in one process. Setup goes from settings to saved keys, engine, seed and
 * prepares, and a SessionReplayer then drives the frames.
 */
#include "platform/replay/replay_run.h"
#include "platform/files/temp_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "platform/analytics/analytics_log.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine_setup.h"
#include "platform/prefs/prefs_service.h"
#include "platform/prefs/prefs_store.h"
#include "platform/settings/settings.h"

namespace eng {

ReplayResult replayRecording(const Recording& r, const ReplayRunOptions& o) {
  Settings& settings = Settings::instance();
  const Settings before = settings;
  // Puts the settings back on each way out, early returns and exceptions included. It is declared
  // before the folder, store and engine, so they are destroyed first, while the replay's settings
  // still hold.
  struct Restore {
    Settings& s;
    const Settings& was;
    ~Restore() { s = was; }
  } restore{settings, before};
  settings.reset();
  ReplayResult result;
  std::vector<std::string> faults = applyRecordedSettings(r);
  if (!faults.empty()) {
    result.diverged = true;
    result.report = "the recording's settings are refused by this build:\n";
    for (const std::string& f : faults) result.report += "  " + f + "\n";
    return result;
  }
  TempFolder folder("replay");
  if (folder.path().empty()) {
    result.diverged = true;
    result.report = "no temporary folder could be made for the replay's saved data\n";
    return result;
  }
  // Set after the recording's settings so that these two win over them.
  settings.set("dataFolder", folder.path());
  settings.set("browser.recordOnly", true);
  Log::clear();
  AnalyticsLog::instance().clear();
  const std::unique_ptr<PrefsStore> store = openPrefs(settings);
  writeRecordedSaves(r, *store);
  const PrefsScope useStore(*store);
  Engine e;
  EngineSetupOptions setup;
  setup.scenesFolder = o.scenesFolder;
  setup.openAnalytics = false;
  setup.seedWhenUnset = 1;
  const std::string sourceError = setUpEngine(e, settings, setup);
  // Comes after setup, which may seed the generator itself, so the frames start from the recorded
  // seed.
  random().seed(r.seed);
  for (const auto& p : o.prepares) p(e, *store);
  SessionReplayer replayer(e, *store, r);
  replayer.setChecking(o.check);
  try {
    result = replayer.run(o.toTheEnd);
  } catch (const std::exception& x) {
    // run() threw before its result could be assigned, so what the replayer had gathered is
    // fetched here.
    result = replayer.result();
    result.diverged = true;
    result.report += "the replay stopped at frame " + std::to_string(replayer.frame()) + ": " +
                     x.what() + (sourceError.empty() ? "" : " (" + sourceError + ")") + "\n";
  }
  AnalyticsLog::instance().setClock({});
  return result;
}

}  // namespace eng
