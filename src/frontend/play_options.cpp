/*
 * Turns the play command's arguments into a PlayOptions, and works out the scene to open, the help
 * text and the output paths. Parsing reports a usage error as text in the result's error field, so
 * a caller must look there before relying on the other fields. The scene functions search a build
 * list the caller supplies; chooseScene returns an asked name unchecked, and sceneNotFound tells
 * whether the list holds it.
 */
#include "frontend/play_options.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "base/scene_names.h"

namespace fe {

// --set and --settings are listed here, but parsePlayOptions would call them unknown arguments, so
// they have to be taken out before it runs.
const char* playUsage() {
  return "usage: play [options]\n"
         "Plays the game in a window, on the best scene there is (docs/frontend.md).\n"
         "\n"
         "  --scene NAME       play this scene instead of the best one (the scenes: below)\n"
         "  --scenes DIR       the scenes folder (default: the scenesFolder setting)\n"
         "  --frames N         run N frames of 1/60 s each, then exit\n"
         "  --screenshot FILE  write the last of those frames as a PNG; needs --frames\n"
         "  --script FILE      play what the file says a player does, then exit; not with\n"
         "                     --frames\n"
         "  --real-time        a script's frames last as long as they take, as a player's do,\n"
         "                     instead of 1/60 s each (for timing the game from outside)\n"
         "  --out DIR          where the script's screenshots go (default: drivetown-play in the\n"
         "                     temporary folder)\n"
         "  --mute             no sound\n"
         "  --stats            at exit, print the median and 99th-percentile frame time\n"
         "  --help-overlay     show the key help (F1) from the start\n"
         "  --set key=value    override a setting (docs/settings.md); repeatable\n"
         "  --settings FILE    read the settings from FILE instead of config/settings.json\n"
         "  --help, -h         print this help and exit\n"
         "\n"
         "With no display it draws offscreen: without --frames or --script it plays 300 frames\n"
         "and writes the last to the out folder.\n"
         "Exit status: 0 when it ran, 1 when it could not start or a screenshot or a script's\n"
         "command failed, 2 for a usage error.\n";
}

std::string playHelp(const std::vector<std::string>& buildList) {
  std::string s = playUsage();
  s += "\nScenes:";
  if (buildList.empty()) s += " (no build list found: name the folder with --scenes DIR)";
  for (const std::string& n : buildList) s += " " + n;
  return s + "\n";
}

std::string defaultOutFolder() {
  std::error_code ec;
  // With the error code passed in, a failed lookup is reported in ec instead of thrown, and /tmp
  // stands in. The folder is only named here, not created.
  std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
  if (ec) tmp = "/tmp";
  return (tmp / "drivetown-play").string();
}

std::string outPath(const std::string& outFolder, const std::string& file) {
  const std::filesystem::path f(file);
  if (f.is_absolute()) return file;
  // With out folder "out", "shots/a.png" becomes out/shots/a.png; an empty out folder means the
  // default one.
  return (std::filesystem::path(outFolder.empty() ? defaultOutFolder() : outFolder) / f).string();
}

namespace {

// Edits (insert, remove, change a letter, case aside) from one name to the other.
size_t editDistance(const std::string& a, const std::string& b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // One row of the edit distance table is enough: after pass i, row[j] is the distance from the
  // first i letters of a to the first j of b. It starts as j insertions from an empty prefix.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // Saved before it is overwritten, because the next column needs this old value as its
      // diagonal.
      const size_t up = row[j];
      // The cheapest of removing a letter, inserting one, or changing one, which is free when the
      // letters match. "Cab" to "cub" ends at 1: C and c count as equal, and only a changes to u.
      row[j] = std::min(
          {row[j] + 1, row[j - 1] + 1, diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string sceneNotFound(const std::vector<std::string>& buildList, const std::string& asked) {
  // An empty answer means the scene was found. This match heeds case while the distance does not,
  // so a name wrong only in case is refused but is at distance 0 from the right one.
  if (std::find(buildList.begin(), buildList.end(), asked) != buildList.end()) return {};
  std::string s = "no scene " + asked + " in the build list";
  if (buildList.empty()) return s + ", which is empty";
  const std::string* nearest = &buildList.front();
  // Strictly less, so on a tie the earlier name in the list stays.
  for (const std::string& n : buildList)
    if (editDistance(asked, n) < editDistance(asked, *nearest)) nearest = &n;
  s += "; nearest: " + *nearest + "; the scenes:";
  for (const std::string& n : buildList) s += " " + n;
  return s;
}

PlayOptions parsePlayOptions(const std::vector<std::string>& args) {
  PlayOptions o;
  // Accepts both "--frames=30" and "--frames 30". The second form advances the caller's i, so that
  // the loop does not read the value as an option of its own.
  auto value = [&](size_t& i, const std::string& a, const std::string& flag) -> std::string {
    if (a.size() > flag.size() && a[flag.size()] == '=') return a.substr(flag.size() + 1);
    if (i + 1 >= args.size()) {
      o.error = flag + " needs a value";
      return {};
    }
    return args[++i];
  };
  // Stops at the first error, so the message is about the earliest faulty argument.
  for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
    const std::string& a = args[i];
    auto is = [&](const char* flag) {
      const std::string f(flag);
      // The name must be followed by "=" or nothing, which keeps "--scenes" from matching
      // "--scene" whatever the order of the branches.
      return a == f || (a.rfind(f + "=", 0) == 0);
    };
    if (is("--frames")) {
      const std::string v = value(i, a, "--frames");
      int n = 0;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // Comparing end with the end of the text refuses "12x", where the number stops early; ec
      // catches empty text and numbers too big for int. An error already set by a missing value is
      // kept.
      if (o.error.empty() && (ec != std::errc() || end != v.data() + v.size() || n < 1))
        o.error = "--frames needs a whole number of at least 1, not \"" + v + "\"";
      o.frames = n;
    } else if (is("--screenshot")) {
      o.screenshot = value(i, a, "--screenshot");
    } else if (is("--scene")) {
      o.scene = value(i, a, "--scene");
    } else if (is("--scenes")) {
      o.scenesFolder = value(i, a, "--scenes");
    } else if (is("--script")) {
      o.script = value(i, a, "--script");
    } else if (is("--out")) {
      o.outFolder = value(i, a, "--out");
    } else if (a == "--help-overlay") {
      o.helpOverlay = true;
    } else if (a == "--real-time") {
      o.realTime = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after --help, so usage and error can both be set.
      o.usage = true;
    } else {
      // A switch given a value, such as "--mute=1", also ends here, since switches match only as a
      // whole.
      o.error = "unknown argument " + a;
    }
  }
  // Checked after the loop so that options may come in any order. Zero frames means the option was
  // absent, as the parser refuses values below 1. Together the two checks also rule out
  // --screenshot with --script: one demands --frames and the other forbids it.
  if (o.error.empty() && !o.screenshot.empty() && o.frames == 0)
    o.error = "--screenshot needs --frames N: the picture is of the last frame";
  if (o.error.empty() && !o.script.empty() && o.frames > 0)
    o.error = "--script says how many frames to play: leave --frames out";
  return o;
}

const std::vector<std::string>& preferredScenes() {
  // The consent gate starts the game as a phone does; the others serve a build without it.
  static const std::vector<std::string> best = {std::string(SceneNames::Consent),
                                                std::string(SceneNames::CamperVanMode),
                                                std::string(SceneNames::Sandbox)};
  return best;
}

std::string chooseScene(const std::vector<std::string>& buildList, const std::string& asked) {
  if (!asked.empty()) return asked;
  // The preferred list sets the order, not the build list: Consent wins over Sandbox even when the
  // build list names Sandbox first.
  for (const std::string& s : preferredScenes())
    if (std::find(buildList.begin(), buildList.end(), s) != buildList.end()) return s;
  return buildList.empty() ? std::string() : buildList.front();
}

}  // namespace fe
