// drive: runs scenario files against the game's scenes, headless (docs/scenarios.md).
// `drive --help` lists the options. Prints the first failed expectation of each file with the
// commands before it, then "N passed, M failed". Exit status: 0 when everything passed, 1 when
// something failed, 2 for a usage error.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "gametypes/register_game.h"
#include "monkey_run.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/registries.h"
#include "platform/replay/recording.h"
#include "platform/replay/replay_run.h"
#include "platform/replay/session_recorder.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/scenario/scenario_script.h"
#include "platform/scenario/scenario_verbs.h"
#include "platform/scenario/type_listing.h"
#include "platform/settings/data_location.h"
#include "platform/settings/settings.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kHelp =
    "usage: drive [options] scenario.scn...\n"
    "       drive [options] --record FILE scenario.scn\n"
    "       drive [options] --replay FILE [--final-hash HASH]\n"
    "Runs scenario files headless against the game's scenes (docs/scenarios.md).\n"
    "\n"
    "  --set key=value  override a setting for every scenario (docs/settings.md); repeatable\n"
    "  --settings FILE  read the settings from FILE instead of config/settings.json\n"
    "  --scenes DIR     the scenes folder (default: the scenesFolder setting)\n"
    "  --trace          print each command, whether each expectation holds, and the log lines\n"
    "  --trace-random   print every draw from the random source with its scenario line and\n"
    "                   frame, so two runs can be compared draw by draw\n"
    "  --verbose        echo log warnings and errors as they happen\n"
    "  --types          print every component type a scene may name, with its fields and\n"
    "                   operations, as JSON, and exit\n"
    "  --record FILE    record the one scenario's session to FILE, to replay later; the\n"
    "                   scenario plays by inputs only (docs/replay.md)\n"
    "  --replay FILE    replay a recording, checking the world hash of every frame; a replay\n"
    "                   that leaves the recording names the frame, the object and the field\n"
    "  --final-hash H   with --replay: the world hash the last frame must reach\n"
    "  --monkey SEED    the monkey soak: random touches, keys, axes and scene changes over\n"
    "                   every scene of the build list (docs/monkey.md)\n"
    "  --monkey-seconds S   game seconds in each scene (default 5)\n"
    "  --monkey-max-growth MB  fail when the resident memory grows by more\n"
    "  --help, -h       print this help and exit\n"
    "\n"
    "config/settings.json and a relative scenes folder are looked for in the working directory,\n"
    "then beside drive and in the folders above it.\n"
    "Exit status: 0 when everything passed, 1 when something failed, 2 for a usage error.\n";

// Returns the status instead of exiting, so callers can write "return usage(...)" and leave
// through main.
int usage(const std::string& why) {
  std::fprintf(stderr, "drive: %s\nusage: drive [options] scenario.scn... (drive --help)\n",
               why.c_str());
  return 2;
}

// The scenes folder: --scenes as given, else the setting, a relative one looked for where the
// settings file is. Empty (and `why` set) when it holds no build list.
std::string scenesFolder(const std::string& explicitFolder, const std::vector<fs::path>& search,
                         std::string& why) {
  // With an error code, exists reports a failed lookup as absent instead of throwing. The code
  // itself is not read.
  std::error_code ec;
  if (!explicitFolder.empty()) {
    // A folder named on the command line is tested as given and never searched for, so a mistyped
    // one fails here instead of falling back to the setting.
    if (fs::exists(fs::path(explicitFolder) / "build.json", ec)) return explicitFolder;
    why = "no scenes: " + (fs::path(explicitFolder) / "build.json").string() + " does not exist";
    return {};
  }
  const fs::path setting = eng::Settings::instance().getString("scenesFolder");
  const fs::path found = eng::findDataPath(setting / "build.json", search);
  // The search is for build.json itself, so its parent is the scenes folder.
  if (!found.empty()) return found.parent_path().string();
  why = "no scenes: looked for " + (setting / "build.json").string() + " " +
        eng::describeSearch(search) +
        "; run drive from the repository root, or name the folder with --scenes DIR";
  return {};
}

// The commands a recorded scenario may use: a player's inputs, time passing and looking. What a
// player cannot do (press a button from code, set a field) would not be in the recording.
bool playsAsPlayer(const eng::ScenarioCommand& c) {
  // The match is on the exact verb. A new input verb has to be added here before scenarios that
  // use it can be recorded.
  static const char* const kInputs[] = {"load", "frames", "seconds", "axis", "key",  "touch",
                                        "tap",  "type",   "tilt",    "mark", "show", "tolerance"};
  // Expectations pass whatever their verb, as they look at the game without acting on it.
  if (c.isExpectation()) return true;
  for (const char* v : kInputs)
    if (c.verb == v) return true;
  return false;
}
// Set-up a recording takes as its start: allowed before the first command that plays.
bool setsUp(const eng::ScenarioCommand& c) {
  return c.verb == "settings" || c.verb == "seed" || c.verb == "pref-set";
}

// Checks the whole script before anything runs, then plays it with a recorder attached and saves
// the result only if every expectation held. The options come by value, so the hooks set below
// stay out of the caller's copy.
int record(const std::string& to, const std::string& file, eng::ScenarioOptions options) {
  eng::ScenarioScript script;
  try {
    script = eng::ScenarioScript::parseFile(file, options.verbs);
  } catch (const std::exception& x) {
    std::fprintf(stderr, "%s\n", x.what());
    // A script that does not parse gives 1, while one that parses but holds a command unfit for
    // recording gives 2.
    return 1;
  }
  bool playing = false;
  for (const eng::ScenarioCommand& c : script.commands) {
    // Set-up verbs are skipped only until the first other command, and an expectation counts as
    // one. For seed, load, seed the first seed passes; the second falls through to the check
    // below, which refuses it and adds the hint about order.
    if (setsUp(c) && !playing) continue;
    if (!playsAsPlayer(c)) {
      std::fprintf(stderr,
                   "%s:%d: \"%s\" cannot be recorded: a recorded session plays by inputs "
                   "(tap, touch, key, axis, type, tilt) and time%s\n",
                   file.c_str(), c.line, c.verb.c_str(),
                   setsUp(c) ? "; set-up goes before the first load" : "");
      return 2;
    }
    playing = true;
  }
  eng::Recording recording;
  std::string why;
  // The recorder joins the engine as a system, and the finish hook below finds it there again by
  // its type. Both hooks are needed: without this one the lookup has nothing to find.
  options.prepare = [](eng::Engine& e, eng::PrefsStore& prefs) {
    e.addSystem<eng::SessionRecorder>(prefs, std::string(DT_GAME_VERSION));
  };
  // Captures recording and why by reference; both live in this function beyond the run that calls
  // the hook.
  options.finish = [&](eng::Engine& e, eng::PrefsStore&) {
    recording = e.findSystem<eng::SessionRecorder>()->finish(why);
  };
  eng::ScenarioRunner runner(options);
  const eng::ScenarioResult r = runner.run(script);
  // A failed scenario is reported first and nothing is saved, even if the recorder has a session
  // to give.
  if (r.failed) {
    std::fputs(r.report.c_str(), stdout);
    std::printf("%d passed, 1 failed; nothing recorded\n", r.passed);
    return 1;
  }
  // Here why can only have come from the recorder's finish, which uses it to say that the session
  // cannot be kept. The save below uses the same string for its own error.
  if (!why.empty()) {
    std::fprintf(stderr, "%s: %s; nothing recorded\n", file.c_str(), why.c_str());
    return 1;
  }
  if (!eng::saveRecording(recording, to, why)) {
    std::fprintf(stderr, "drive: %s: %s\n", to.c_str(), why.c_str());
    return 1;
  }
  // The hash is printed as 16 hexadecimal digits with leading zeros, the form that --final-hash
  // accepts.
  std::printf("%d passed, 0 failed; recorded %zu frames to %s, final hash %016llx\n", r.passed,
              recording.frames.size(), to.c_str(),
              static_cast<unsigned long long>(recording.finalHash));
  return 0;
}

// Plays a recording back and tests three things in order: that no frame diverged, that the game
// logged no error, and that the final hash is the expected one, if one was given. The first that
// does not hold decides the message and the status 1.
int replay(const std::string& from, const std::string& finalHash,
           const eng::ScenarioOptions& options) {
  eng::Recording recording;
  try {
    recording = eng::loadRecording(from);
  } catch (const eng::RecordingError& x) {
    std::fprintf(stderr, "drive: %s\n", x.what());
    // A recording that cannot be loaded counts as a usage error, unlike a replay that goes wrong.
    return 2;
  }
  eng::ReplayRunOptions o;
  o.scenesFolder = options.scenesFolder;
  // The prepare hooks registered with the verbs are handed on, so the replay gets the same
  // preparation from the game as the monkey run does.
  for (const auto& p : options.verbs->prepares()) o.prepares.push_back(p);
  const eng::ReplayResult r = eng::replayRecording(recording, o);
  // Sixteen hexadecimal digits and the terminating zero.
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(r.finalHash));
  if (r.diverged) {
    std::printf("%s: %s", from.c_str(), r.report.c_str());
    return 1;
  }
  // A recording of a failure (the monkey's) replays to the same error.
  for (const eng::LogEntry& l : eng::Log::entries())
    if (l.level == eng::LogLevel::Error) {
      std::printf("%s: replayed %ld frames as recorded, and the game logged an error: %s\n",
                  from.c_str(), r.frames, std::string(l.text).c_str());
      return 1;
    }
  // Compared as text, which works because run has already checked the length and the lowercase
  // digits of the expected hash.
  if (!finalHash.empty() && finalHash != hash) {
    std::printf("%s: replayed %ld frames as recorded, but the final hash is %s, not %s\n",
                from.c_str(), r.frames, hash, finalHash.c_str());
    return 1;
  }
  std::printf("%s: replayed %ld frames as recorded, final hash %s\n", from.c_str(), r.frames, hash);
  return 0;
}

// Works in a fixed order: settings, then options, then registering the game, then checks on which
// options go together, then the scenes folder, and last the one mode chosen. Replay is tested
// before monkey, monkey before record, and plain scenario runs are what remains.
int run(int argc, char** argv) {
  // Quiet by default; --verbose turns the echo on again in the loop below.
  eng::Log::setEcho(false);
  const std::vector<fs::path> search = eng::programSearchFolders(argv[0]);
  eng::Settings& settings = eng::Settings::instance();
  // The settings take their own options out of the command line first. The loop below therefore
  // has no branch for --set or --settings, and would call them unknown if they were still there.
  const std::vector<std::string> rest =
      settings.applyCommandLine(argc, argv, eng::settingsFileIn(search));
  if (!settings.errors().empty()) {
    for (const std::string& e : settings.errors()) std::fprintf(stderr, "drive: %s\n", e.c_str());
    return 2;
  }

  eng::ScenarioOptions options;
  std::string scenes;
  bool listTypes = false;
  // An empty string means that the option was not given. Only the seconds have a default, kept as
  // text so that it goes through the same parsing as a given value.
  std::string recordTo, replayFrom, finalHash, monkeySeed, monkeySeconds = "5", monkeyGrowth;
  std::vector<std::string> files;
  for (size_t i = 0; i < rest.size(); ++i) {
    const std::string& a = rest[i];
    if (a == "--scenes") {
      if (i + 1 == rest.size()) return usage("--scenes needs a folder");
      scenes = rest[++i];
    } else if (a.starts_with("--scenes=")) {
      // 9 is the length of "--scenes=", so "--scenes=a/b" gives "a/b".
      scenes = a.substr(9);
    } else if (a == "--verbose") {
      eng::Log::setEcho(true);
    } else if (a == "--trace") {
      options.trace = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    } else if (a == "--trace-random") {
      options.traceRandom = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    } else if (a == "--record" || a == "--replay" || a == "--final-hash") {
      if (i + 1 == rest.size()) return usage(a + " needs a value");
      (a == "--record" ? recordTo : a == "--replay" ? replayFrom : finalHash) = rest[++i];
    } else if (a == "--monkey" || a == "--monkey-seconds" || a == "--monkey-max-growth") {
      if (i + 1 == rest.size()) return usage(a + " needs a value");
      (a == "--monkey"           ? monkeySeed
       : a == "--monkey-seconds" ? monkeySeconds
                                 : monkeyGrowth) = rest[++i];
    } else if (a == "--types") {
      // Only noted here, because the listing needs the game's types, which are registered after
      // the loop.
      listTypes = true;
    } else if (a == "--help" || a == "-h") {
      // Leaves at once, so arguments after --help are not looked at, while a wrong one before it
      // has already ended the run.
      std::fputs(kHelp, stdout);
      return 0;
    } else if (a.starts_with("-")) {
      // Has to stay after the known options, as it takes anything else that begins with a dash.
      return usage("unknown option " + a);
    } else {
      files.push_back(a);
    }
  }

  eng::ScenarioVerbs verbs;
  eng::Registries registries{eng::TypeRegistry::global(), verbs};
  // Fills both the global type registry and the local verbs, so it must come before the type
  // listing and before any script is parsed.
  registerGame(registries);
  if (listTypes) {
    std::printf("%s\n", eng::typeListingJson(eng::TypeRegistry::global()).c_str());
    return 0;
  }
  if (!replayFrom.empty()) {
    // A replay takes its input from the recording, so neither a scenario file nor a second
    // recording makes sense beside it.
    if (!files.empty() || !recordTo.empty()) return usage("--replay takes no scenario file");
  } else if (!monkeySeed.empty()) {
    if (!files.empty()) return usage("--monkey takes no scenario file");
  } else if (files.empty()) {
    return usage("no scenario file given");
  }
  if (!finalHash.empty() && replayFrom.empty()) return usage("--final-hash goes with --replay");
  // Uppercase digits are refused too, as the replay compares this text with a hash printed in
  // lowercase.
  if (!finalHash.empty() && (finalHash.size() != 16 ||
                             finalHash.find_first_not_of("0123456789abcdef") != std::string::npos))
    return usage("--final-hash " + finalHash + " is not a hash of 16 hexadecimal digits");
  // With --monkey the same option names the file of the monkey's own recording, so the count of
  // scenario files does not apply.
  if (!recordTo.empty() && monkeySeed.empty() && files.size() != 1)
    return usage("--record records one scenario");

  std::string why;
  options.scenesFolder = scenesFolder(scenes, search, why);
  // Empty is the failure sign of scenesFolder, and why then says where it looked.
  if (options.scenesFolder.empty()) return usage(why);
  // Points at the local verbs above, which outlive each use of options in this function.
  options.verbs = &verbs;

  if (!replayFrom.empty()) return replay(replayFrom, finalHash, options);
  if (!monkeySeed.empty()) {
    MonkeyOptions m;
    // The conversions throw both on text that is no number and on one out of range; one message
    // answers for all three options.
    try {
      m.seed = std::stoull(monkeySeed);
      m.secondsPerScene = std::stod(monkeySeconds);
      if (!monkeyGrowth.empty()) m.maxGrowthMb = std::stod(monkeyGrowth);
    } catch (const std::exception&) {
      return usage("--monkey, --monkey-seconds and --monkey-max-growth take numbers");
    }
    // Written as a negated comparison so that a NaN, which stod accepts, is refused as well.
    if (!(m.secondsPerScene > 0)) return usage("--monkey-seconds takes a time above 0");
    m.scenesFolder = options.scenesFolder;
    for (const auto& p : verbs.prepares()) m.prepares.push_back(p);
    // Without --record the file goes to the temporary folder under the seed, so seed 7 gives
    // monkey-7.rec and a second run with that seed uses the same name.
    m.recordTo = recordTo.empty()
                     ? (fs::temp_directory_path() / ("monkey-" + monkeySeed + ".rec")).string()
                     : recordTo;
    return runMonkey(m);
  }
  // The checks above left exactly one file here.
  if (!recordTo.empty()) return record(recordTo, files[0], options);

  eng::ScenarioRunner runner(options);
  // The two totals count different things: passed adds up the counts of all results, while failed
  // rises by one for a file that fails. Files with 5 and 3 passed, the second failing, print "8
  // passed, 1 failed" and give status 1.
  int passed = 0, failed = 0;
  for (const std::string& f : files) {
    const eng::ScenarioResult r = runner.runFile(f);
    passed += r.passed;
    if (r.failed) {
      // A failure does not end the loop; the remaining files still run.
      ++failed;
      std::fputs(r.report.c_str(), stdout);
    }
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    // A fault of the program itself (a game verb registered twice under a built-in name...):
    // said plainly rather than as an abort.
    std::fprintf(stderr, "drive: %s\n", e.what());
    return 2;
  }
}
