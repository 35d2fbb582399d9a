// drive: runs scenario files against the game's scenes, headless.
//   drive [--set key=value ...] [--settings FILE] [--scenes DIR] [--verbose] [--trace]
//   scenario.scn...
// Prints the first failed expectation of each file with the commands before it, then
// "N passed, M failed". Exit status: 0 when everything passed, 1 when something failed, 2 for a
// usage error.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/platform_types.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/settings/settings.h"

#if DT_HAVE_SPLINES
#include "splines/register_spline_types.h"
#endif
#if DT_HAVE_GARAGE
#include "garage/register_garage_types.h"
#endif

namespace {

// Every component type a scene may name. A game library linked into drive (src/app/CMakeLists.txt)
// registers its types here.
void registerTypes(eng::TypeRegistry& r) {
  eng::registerPlatformTypes(r);
#if DT_HAVE_SPLINES
  TrelvoPro::registerSplineTypes(r);
#endif
#if DT_HAVE_GARAGE
  registerGarageTypes(r);
#endif
}

int usage(const char* why) {
  if (why) std::fprintf(stderr, "drive: %s\n", why);
  std::fprintf(stderr,
               "usage: drive [--set key=value ...] [--settings FILE] [--scenes DIR] [--verbose] "
               "[--trace] scenario.scn...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  eng::Log::setEcho(false);
  eng::Settings& settings = eng::Settings::instance();
  const std::vector<std::string> rest =
      settings.applyCommandLine(argc, argv, "config/settings.json");
  if (!settings.errors().empty()) {
    for (const std::string& e : settings.errors()) std::fprintf(stderr, "drive: %s\n", e.c_str());
    return 2;
  }

  eng::ScenarioOptions options;
  std::vector<std::string> files;
  for (size_t i = 0; i < rest.size(); ++i) {
    const std::string& a = rest[i];
    if (a == "--scenes") {
      if (i + 1 == rest.size()) return usage("--scenes needs a folder");
      options.scenesFolder = rest[++i];
    } else if (a.starts_with("--scenes=")) {
      options.scenesFolder = a.substr(9);
    } else if (a == "--verbose") {
      eng::Log::setEcho(true);
    } else if (a == "--trace") {
      options.trace = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    } else if (a == "--help" || a == "-h") {
      return usage(nullptr);
    } else if (a.starts_with("-")) {
      return usage(("unknown option " + a).c_str());
    } else {
      files.push_back(a);
    }
  }
  if (files.empty()) return usage("no scenario file given");

  registerTypes(eng::TypeRegistry::global());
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
