#include "frontend/play_options.h"

#include <algorithm>
#include <charconv>

#include "base/scene_names.h"

namespace fe {

const char* playUsage() {
  return "usage: play [--set key=value ...] [--settings FILE] [--frames N [--screenshot FILE]]\n"
         "            [--scene NAME] [--scenes DIR] [--help-overlay] [--mute] [--script FILE]\n";
}

PlayOptions parsePlayOptions(const std::vector<std::string>& args) {
  PlayOptions o;
  auto value = [&](size_t& i, const std::string& a, const std::string& flag) -> std::string {
    if (a.size() > flag.size() && a[flag.size()] == '=') return a.substr(flag.size() + 1);
    if (i + 1 >= args.size()) {
      o.error = flag + " needs a value";
      return {};
    }
    return args[++i];
  };
  for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
    const std::string& a = args[i];
    auto is = [&](const char* flag) {
      const std::string f(flag);
      return a == f || (a.rfind(f + "=", 0) == 0);
    };
    if (is("--frames")) {
      const std::string v = value(i, a, "--frames");
      int n = 0;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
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
    } else if (a == "--help-overlay") {
      o.helpOverlay = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--help" || a == "-h") {
      o.usage = true;
    } else {
      o.error = "unknown argument " + a;
    }
  }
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
  for (const std::string& s : preferredScenes())
    if (std::find(buildList.begin(), buildList.end(), s) != buildList.end()) return s;
  return buildList.empty() ? std::string() : buildList.front();
}

}  // namespace fe
