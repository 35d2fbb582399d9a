#pragma once
// Puts an engine in the state the settings describe: clocks, scene loading, the saved-key store
// in the data folder, the analytics file and the random seed. The app and the scenario driver
// both start engines through this, so a setting means the same everywhere.
#include <cstdint>
#include <string>

namespace eng {

class Engine;
class Settings;

struct EngineSetupOptions {
  std::string scenesFolder;    // empty: the "scenesFolder" setting
  bool openPrefs = true;       // open the store at <dataFolder>/prefs.sqlite
  bool openAnalytics = true;   // write events to the "analytics.file" setting
  uint64_t seedWhenUnset = 0;  // the seed when "random.seed" is 0; 0 takes one from the clock
};

// Applies the clock, loading and screen settings only (safe to call again when they change).
void applyEngineSettings(Engine& e, const Settings& s);
// Everything: clocks, seed, scene source, prefs and analytics (events are stamped with the
// running engine's game time). A scene folder that cannot be read is logged and its fault
// returned (empty when the scenes are there); the engine then has no scenes.
std::string setUpEngine(Engine& e, const Settings& s, const EngineSetupOptions& o = {});

}  // namespace eng
