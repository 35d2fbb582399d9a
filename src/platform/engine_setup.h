#pragma once
// Puts an engine in the state the settings describe: clocks, scene loading, the analytics file
// and the random seed. The app and the scenario driver both start engines through this, so a
// setting means the same everywhere. The saved-key store is not the engine's: whoever starts the
// game opens it and installs it for the process (prefs/prefs_service.h).
#include <cstdint>
#include <string>

namespace eng {

class Engine;
class Settings;

struct EngineSetupOptions {
  std::string scenesFolder;    // empty: the "scenesFolder" setting
  bool openAnalytics = true;   // write events to the "analytics.file" setting
  uint64_t seedWhenUnset = 0;  // the seed when "random.seed" is 0; 0 takes one from the clock
};

// Applies the clock, loading and screen settings only (safe to call again when they change).
void applyEngineSettings(Engine& e, const Settings& s);
// Everything: clocks, seed, scene source and analytics (events are stamped with the
// running engine's game time). A scene folder that cannot be read is logged and its fault
// returned (empty when the scenes are there); the engine then has no scenes.
std::string setUpEngine(Engine& e, const Settings& s, const EngineSetupOptions& o = {});

}  // namespace eng
