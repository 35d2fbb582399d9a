#pragma once
// Runs scenario scripts headless: a fresh engine per script, scenes from the scenes folder,
// commands in order, and a report of the first expectation (or command) that failed.
//
// Each run starts clean: the log and the analytics events are cleared, the process settings are
// restored afterwards, the random source is seeded (1 unless "random.seed" or `seed` says
// otherwise), and unless the settings name a data folder the run gets an empty one of its own,
// removed afterwards, so the player's saved keys are never touched. Named messages (and the kinds
// libraries add) are counted during the run only (core/tally.h).
#include <functional>
#include <string>

#include "platform/scenario/scenario_script.h"

namespace eng {

class Engine;
class PrefsStore;
class ScenarioVerbs;

struct ScenarioOptions {
  std::string scenesFolder;  // empty: the "scenesFolder" setting
  // Called with each run's fresh engine and saved-key store before the first command: where the
  // game registers its services and points its saved keys at the run's store. The store
  // outlives the engine.
  std::function<void(Engine&, PrefsStore&)> prepare;
  // Called with the run's engine and store after its last command (whether it passed or not),
  // before the engine goes.
  std::function<void(Engine&, PrefsStore&)> finish;
  // When set, told each command as it runs, whether each expectation held, and every log line
  // written meanwhile: what `drive --trace` prints.
  std::function<void(const std::string&)> trace;
  // When set, told every draw from the shared random source, a line each, with the scenario
  // line and the frame it came in ("t.scn:12 frame 340: draw 7 range(0, 5) -> 3"): what
  // `drive --trace-random` prints, so two runs can be compared draw by draw.
  std::function<void(const std::string&)> traceRandom;
  // Commands and expectations the game libraries added, and their per-run preparations (null:
  // the built-in ones only). Must outlive the runner.
  const ScenarioVerbs* verbs = nullptr;
};

struct ScenarioResult {
  int passed = 0;       // expectations met
  bool failed = false;  // an expectation or a command failed, or the script did not parse
  std::string report;   // what failed, with the commands run before it; empty on success
};

class ScenarioRunner {
 public:
  explicit ScenarioRunner(ScenarioOptions o = {}) : options_(std::move(o)) {}
  ScenarioResult run(const ScenarioScript& script);
  // Parses and runs a file; a parse error is a failed result.
  ScenarioResult runFile(const std::string& path);

 private:
  ScenarioOptions options_;
};

}  // namespace eng
