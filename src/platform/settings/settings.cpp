#include "platform/settings/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/core/log.h"

namespace eng {

namespace {

using Json = nlohmann::ordered_json;
constexpr double kInf = 1e300;

// A JSON value shown in an error message, cut short so a huge value cannot flood the log.
std::string shown(const Json& j) {
  std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

std::string expected(Settings::Type t) {
  switch (t) {
    case Settings::Type::Bool:
      return "true or false";
    case Settings::Type::Int:
      return "a whole number";
    case Settings::Type::Float:
      return "a number";
    case Settings::Type::String:
      return "a string";
  }
  return "?";
}

std::string number(double d) {
  std::ostringstream out;
  out << d;
  return out.str();
}

// The value a JSON value gives an entry, or the fault.
std::optional<Settings::Value> convert(const Json& j, const Settings::Entry& e,
                                       std::string& fault) {
  const auto wrongType = [&] {
    fault = "expected " + expected(e.type()) + ", found " + shown(j);
    return std::nullopt;
  };
  const auto inRange = [&](double d) {
    if (d >= e.min && d <= e.max) return true;
    fault = shown(j) + " is out of range";
    if (e.min > -kInf) fault += ", at least " + number(e.min);
    if (e.max < kInf) fault += ", at most " + number(e.max);
    return false;
  };
  switch (e.type()) {
    case Settings::Type::Bool:
      if (!j.is_boolean()) return wrongType();
      return Settings::Value(j.get<bool>());
    case Settings::Type::Int: {
      if (!j.is_number()) return wrongType();
      const double d = j.get<double>();
      if (j.is_number_float() && d != std::floor(d)) return wrongType();
      if (!(d >= INT32_MIN && d <= INT32_MAX)) {
        fault = shown(j) + " does not fit a 32-bit integer";
        return std::nullopt;
      }
      if (!inRange(d)) return std::nullopt;
      return Settings::Value(static_cast<int>(d));
    }
    case Settings::Type::Float: {
      if (!j.is_number()) return wrongType();
      const double d = j.get<double>();
      if (!std::isfinite(d)) return wrongType();
      if (!inRange(d)) return std::nullopt;
      return Settings::Value(d);
    }
    case Settings::Type::String:
      if (!j.is_string()) return wrongType();
      return Settings::Value(j.get<std::string>());
  }
  return wrongType();
}

// 1-based line and column of a byte offset, for syntax errors.
std::string lineAndColumn(std::string_view text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

const std::vector<Settings::Entry>& Settings::defaults() {
  using S = std::string;
  // Kept in step with config/settings.json and docs/settings.md (a test compares them).
  static const std::vector<Entry> table = {
      {"dataFolder", S(""),
       "folder of the player's saved data; empty = the per-user folder "
       "($XDG_DATA_HOME/drivetown, else ~/.local/share/drivetown)"},
      {"scenesFolder", S("scenes"), "folder the scene files are loaded from"},
      {"analytics.file", S("analytics.jsonl"),
       "analytics event log (JSON lines); relative = inside the data folder; empty = none"},
      {"random.seed", 0, "seed of the shared random source; 0 = from the clock"},
      {"time.fixedStep", 0.02, "fixed physics step, seconds", 0.0001, 1.0},
      {"time.maxDelta", 0.3333,
       "longest frame the clocks take in one go (a longer one is cut to it; never below the "
       "fixed step), seconds",
       0.001, 10.0},
      {"scene.asyncLoadFrames", 2, "frames an asynchronous scene load takes", 0, 1000},
      {"window.width", 1280, "window width, pixels", 1, 16384},
      {"window.height", 720, "window height, pixels", 1, 16384},
      {"window.fullscreen", false, "start full screen (F11 toggles)"},
      {"window.vsync", true, "wait for the display's refresh when showing a frame"},
      {"window.frameCap", 60, "most frames a second; 0 = no cap", 0, 1000},
      {"window.pauseOnFocusLoss", true, "hold the game while the window is in the background"},
      {"audio.volume", 1.0, "master volume of the sound output, 0 to 1", 0.0, 1.0},
      {"render.shadows", true, "the sun casts shadows (off: faster on slow graphics)"},
      {"urls.store", S("https://store.example/drivetown"), "the game's store page"},
      {"urls.privacy", S("https://store.example/drivetown/privacy"), "the privacy policy page"},
      {"urls.moreGames", S("https://store.example/developer"),
       "the maker's page of games in the store, opened by the main menu"},
      {"remoteConfig.url", S("https://config.example/drivetown/remote-config"),
       "remote configuration endpoint"},
      {"remoteConfig.fetchTimeoutMs", 3000,
       "remote configuration fetch time-out when the game sets none (0), milliseconds", 1, 600000},
      {"remoteConfig.minimumFetchIntervalMs", 43200000,
       "remote configuration minimum fetch interval until the game sets one, milliseconds", 0,
       kInf},
      {"net.offline", false, "every web request fails at once, as with no network"},
      {"net.timeoutMs", 10000, "web request time-out when the caller sets none, milliseconds", 1,
       600000},
      {"net.probeUrl", S("https://example.com/"),
       "address the consent scene's network check fetches (a public site's root)"},
      {"net.probeTimeoutMs", 5000, "time-out of the network check's request, milliseconds", 1,
       600000},
      {"browser.opener", S("xdg-open"), "program that opens an address in the desktop's browser"},
      {"browser.recordOnly", false, "addresses to open are recorded, the opener is not run"},
      {"ads.initSeconds", 0.5, "simulated ad service start-up time, seconds", 0.0, 3600.0},
      {"ads.latencySeconds", 0.5, "simulated ad load time, seconds", 0.0, 3600.0},
      {"ads.fillRate", 1.0, "share of ad loads that succeed, 0 to 1", 0.0, 1.0},
      {"ads.failFirst", 0, "number of first ad loads that fail", 0, kInf},
      {"ads.showSeconds", 5.0, "how long a full-screen ad runs on screen, seconds", 0.0, 3600.0},
      {"ads.closableAfterSeconds", 0.0, "seconds before a shown ad can be closed", 0.0, 3600.0},
      {"ads.viewer", S("watch"),
       "what the simulated viewer does with a shown ad: watch, leave or stay"},
      {"ads.leaveAfterSeconds", 1.0, "seconds after which a leaving viewer closes the ad", 0.0,
       3600.0},
      {"ads.units", S(""), "per-unit ad outcomes (docs/sdk-stand-ins.md)"},
      {"ads.timeoutSeconds", 5.0,
       "how long a caller waits for an ad it asked to show to come on screen before going on "
       "without it, seconds",
       0.0, 3600.0},
      {"review.latencySeconds", 0.3, "simulated review flow delay, seconds", 0.0, 3600.0},
      {"review.requestError", S(""),
       "error code name every review request fails with; empty = none"},
      {"review.launchError", S(""), "error code name every review launch fails with; empty = none"},
  };
  return table;
}

std::string_view Settings::typeName(Type t) {
  switch (t) {
    case Type::Bool:
      return "bool";
    case Type::Int:
      return "int";
    case Type::Float:
      return "float";
    case Type::String:
      return "string";
  }
  return "?";
}

const Settings::Entry* Settings::entry(std::string_view key) {
  for (const Entry& e : defaults())
    if (e.key == key) return &e;
  return nullptr;
}

Settings& Settings::instance() {
  static Settings s;
  return s;
}

Settings::Settings() {
  reset();
}

void Settings::reset() {
  values_.clear();
  for (const Entry& e : defaults()) values_.emplace(std::string(e.key), e.value);
  errors_.clear();
  file_.clear();
}

void Settings::reject(std::string text) {
  Log::error("settings: " + text);
  errors_.push_back(std::move(text));
}

bool Settings::assign(std::string_view key, Value value, const std::string& where) {
  const Entry* e = entry(key);
  if (!e) {
    reject(where + ": unknown setting \"" + std::string(key) + "\"");
    return false;
  }
  if (e->type() == Type::Float && std::holds_alternative<int>(value))
    value = static_cast<double>(std::get<int>(value));
  if (value.index() != e->value.index()) {
    reject(where + ": " + std::string(key) + " is a " + std::string(typeName(e->type())) +
           " setting, given a " + std::string(typeName(static_cast<Type>(value.index()))));
    return false;
  }
  if (const auto* d = std::get_if<double>(&value); d && !(*d >= e->min && *d <= e->max)) {
    reject(where + ": " + std::string(key) + " = " + number(*d) + " is out of range");
    return false;
  }
  if (const auto* i = std::get_if<int>(&value); i && !(*i >= e->min && *i <= e->max)) {
    reject(where + ": " + std::string(key) + " = " + std::to_string(*i) + " is out of range");
    return false;
  }
  values_.find(key)->second = std::move(value);
  return true;
}

bool Settings::set(std::string_view key, bool value) {
  return assign(key, value, "set");
}
bool Settings::set(std::string_view key, int value) {
  return assign(key, value, "set");
}
bool Settings::set(std::string_view key, double value) {
  return assign(key, value, "set");
}
bool Settings::set(std::string_view key, std::string value) {
  return assign(key, std::move(value), "set");
}

bool Settings::loadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reject(path + ": cannot be read");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  file_ = path;
  return loadText(text.str(), path);
}

bool Settings::loadText(std::string_view text, const std::string& sourceName) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // The byte offset is where the parser gave up; a line and column point an editor there.
    std::string what = e.what();
    if (const size_t colon = what.find(": "); colon != std::string::npos)
      what = what.substr(colon + 2);
    reject(sourceName + ":" + lineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1) +
           ": not valid JSON (" + what + "); no setting from this file was applied");
    return false;
  } catch (const Json::exception& e) {
    // Well-formed text the parser still cannot hold, such as a number beyond double range.
    reject(sourceName + ": not readable (" + std::string(e.what()) +
           "); no setting from this file was applied");
    return false;
  }
  if (!root.is_object()) {
    reject(sourceName + ": expected a JSON object of settings, found " + shown(root));
    return false;
  }

  bool ok = true;
  // Walks nested objects, joining member names with dots; every leaf is one setting.
  const auto walk = [&](const auto& self, const Json& node, const std::string& prefix) -> void {
    for (const auto& [name, value] : node.items()) {
      const std::string key = prefix.empty() ? name : prefix + "." + name;
      if (value.is_object() && !entry(key)) {
        self(self, value, key);
        continue;
      }
      const Entry* e = entry(key);
      if (!e) {
        reject(sourceName + ": " + key + ": unknown setting");
        ok = false;
        continue;
      }
      std::string fault;
      if (auto v = convert(value, *e, fault)) {
        values_.find(key)->second = std::move(*v);
      } else {
        reject(sourceName + ": " + key + ": " + fault);
        ok = false;
      }
    }
  };
  walk(walk, root, "");
  return ok;
}

bool Settings::applyOverride(std::string_view keyEqualsValue) {
  const std::string where = "--set " + std::string(keyEqualsValue);
  const size_t eq = keyEqualsValue.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    reject(where + ": expected key=value");
    return false;
  }
  const std::string key(keyEqualsValue.substr(0, eq));
  const std::string_view raw = keyEqualsValue.substr(eq + 1);
  const Entry* e = entry(key);
  if (!e) {
    reject(where + ": unknown setting \"" + key + "\"");
    return false;
  }
  Json parsed = Json::parse(raw, nullptr, /*allow_exceptions=*/false);
  // Text that is not JSON is the string it spells; a string setting keeps its text whatever it
  // looks like, so a folder called 2024 stays "2024".
  if (parsed.is_discarded() || e->type() == Type::String) {
    if (e->type() != Type::String || !parsed.is_string()) parsed = std::string(raw);
  }
  std::string fault;
  if (auto v = convert(parsed, *e, fault)) {
    values_.find(key)->second = std::move(*v);
    return true;
  }
  reject(where + ": " + fault);
  return false;
}

std::vector<std::string> Settings::applyCommandLine(int argc, const char* const* argv,
                                                    const std::string& defaultFile) {
  std::vector<std::string> rest;
  std::vector<std::string> overrides;
  std::string chosenFile;
  bool fileGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool isSet = arg == "--set", isSettings = arg == "--settings";
    if (isSet || isSettings) {
      if (i + 1 >= argc) {
        reject(std::string(arg) + ": missing its value");
        break;
      }
      if (isSet) {
        overrides.emplace_back(argv[++i]);
      } else {
        chosenFile = argv[++i];
        fileGiven = true;
      }
    } else if (arg.starts_with("--set=")) {
      overrides.emplace_back(arg.substr(6));
    } else if (arg.starts_with("--settings=")) {
      chosenFile = std::string(arg.substr(11));
      fileGiven = true;
    } else {
      rest.emplace_back(arg);
    }
  }
  if (fileGiven) {
    loadFile(chosenFile);
  } else if (!defaultFile.empty()) {
    if (std::ifstream(defaultFile).good())
      loadFile(defaultFile);
    else
      Log::info("settings: no " + defaultFile + "; using the built-in defaults");
  }
  for (const std::string& o : overrides) applyOverride(o);
  return rest;
}

const Settings::Value* Settings::find(std::string_view key, Type wanted, const char* getter) const {
  auto it = values_.find(key);
  if (it == values_.end()) {
    Log::error("settings: " + std::string(getter) + "(\"" + std::string(key) +
               "\"): unknown setting");
    return nullptr;
  }
  const auto have = static_cast<Type>(it->second.index());
  if (have != wanted && !(wanted == Type::Float && have == Type::Int)) {
    Log::error("settings: " + std::string(getter) + "(\"" + std::string(key) + "\"): it is a " +
               std::string(typeName(have)) + " setting");
    return nullptr;
  }
  return &it->second;
}

bool Settings::getBool(std::string_view key) const {
  const Value* v = find(key, Type::Bool, "getBool");
  return v && std::get<bool>(*v);
}

int Settings::getInt(std::string_view key) const {
  const Value* v = find(key, Type::Int, "getInt");
  return v ? std::get<int>(*v) : 0;
}

float Settings::getFloat(std::string_view key) const {
  const Value* v = find(key, Type::Float, "getFloat");
  if (!v) return 0.0f;
  if (const int* i = std::get_if<int>(v)) return static_cast<float>(*i);
  return static_cast<float>(std::get<double>(*v));
}

std::string Settings::getString(std::string_view key) const {
  const Value* v = find(key, Type::String, "getString");
  if (!v) return {};
  const std::string& s = std::get<std::string>(*v);
  if (key == "dataFolder" && s.empty()) return perUserDataFolder();
  return s;
}

std::string Settings::dataPath(std::string_view key) const {
  const std::string value = getString(key);
  if (value.empty() || value.front() == '/') return value;
  std::string folder = getString("dataFolder");
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + value;
}

std::string Settings::perUserDataFolder() {
  // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/drivetown";
  const char* home = std::getenv("HOME");
  std::string homeDir = home && home[0] ? home : "";
  if (homeDir.empty()) {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
  }
  if (homeDir.empty()) return "drivetown-data";
  return homeDir + "/.local/share/drivetown";
}

}  // namespace eng
