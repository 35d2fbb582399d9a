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
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/registries.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/scenario/scenario_verbs.h"
#include "platform/scenario/type_listing.h"
#include "platform/settings/data_location.h"
#include "platform/settings/settings.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kHelp =
    "usage: drive [options] scenario.scn...\n"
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
    "  --help, -h       print this help and exit\n"
    "\n"
    "config/settings.json and a relative scenes folder are looked for in the working directory,\n"
    "then beside drive and in the folders above it.\n"
    "Exit status: 0 when everything passed, 1 when something failed, 2 for a usage error.\n";

int usage(const std::string& why) {
  std::fprintf(stderr, "drive: %s\nusage: drive [options] scenario.scn... (drive --help)\n",
               why.c_str());
  return 2;
}

// The scenes folder: --scenes as given, else the setting, a relative one looked for where the
// settings file is. Empty (and `why` set) when it holds no build list.
std::string scenesFolder(const std::string& explicitFolder, const std::vector<fs::path>& search,
                         std::string& why) {
  std::error_code ec;
  if (!explicitFolder.empty()) {
    if (fs::exists(fs::path(explicitFolder) / "build.json", ec)) return explicitFolder;
    why = "no scenes: " + (fs::path(explicitFolder) / "build.json").string() + " does not exist";
    return {};
  }
  const fs::path setting = eng::Settings::instance().getString("scenesFolder");
  const fs::path found = eng::findDataPath(setting / "build.json", search);
  if (!found.empty()) return found.parent_path().string();
  why = "no scenes: looked for " + (setting / "build.json").string() + " " +
        eng::describeSearch(search) +
        "; run drive from the repository root, or name the folder with --scenes DIR";
  return {};
}

int run(int argc, char** argv) {
  eng::Log::setEcho(false);
  const std::vector<fs::path> search = eng::programSearchFolders(argv[0]);
  eng::Settings& settings = eng::Settings::instance();
  const std::vector<std::string> rest =
      settings.applyCommandLine(argc, argv, eng::settingsFileIn(search));
  if (!settings.errors().empty()) {
    for (const std::string& e : settings.errors()) std::fprintf(stderr, "drive: %s\n", e.c_str());
    return 2;
  }

  eng::ScenarioOptions options;
  std::string scenes;
  bool listTypes = false;
  std::vector<std::string> files;
  for (size_t i = 0; i < rest.size(); ++i) {
    const std::string& a = rest[i];
    if (a == "--scenes") {
      if (i + 1 == rest.size()) return usage("--scenes needs a folder");
      scenes = rest[++i];
    } else if (a.starts_with("--scenes=")) {
      scenes = a.substr(9);
    } else if (a == "--verbose") {
      eng::Log::setEcho(true);
    } else if (a == "--trace") {
      options.trace = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    } else if (a == "--trace-random") {
      options.traceRandom = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    } else if (a == "--types") {
      listTypes = true;
    } else if (a == "--help" || a == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    } else if (a.starts_with("-")) {
      return usage("unknown option " + a);
    } else {
      files.push_back(a);
    }
  }

  eng::ScenarioVerbs verbs;
  eng::Registries registries{eng::TypeRegistry::global(), verbs};
  registerGame(registries);
  if (listTypes) {
    std::printf("%s\n", eng::typeListingJson(eng::TypeRegistry::global()).c_str());
    return 0;
  }
  if (files.empty()) return usage("no scenario file given");

  std::string why;
  options.scenesFolder = scenesFolder(scenes, search, why);
  if (options.scenesFolder.empty()) return usage(why);
  options.verbs = &verbs;

  eng::ScenarioRunner runner(options);
  int passed = 0, failed = 0;
  for (const std::string& f : files) {
    const eng::ScenarioResult r = runner.runFile(f);
    passed += r.passed;
    if (r.failed) {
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
