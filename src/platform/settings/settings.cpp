#include "platform/settings/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "platform/core/data.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/files/atomic_file.h"

namespace eng {

namespace {

// Values are built only for what a setting is given (a list, an object under a setting's own
// name), to be converted or shown in a fault; member order does not matter there.
using Json = nlohmann::json;
constexpr double kInf = 1e300;
// After this many faults in one file the rest are counted, not each logged: a file of a hundred
// thousand unknown keys would otherwise bury the first fault in as many lines.
constexpr size_t kMaxFaultsShown = 50;

// A JSON value shown in an error message, cut short so a huge value cannot flood the log.
std::string shown(const Json& j) {
  // The replace handler matters for text from the command line, which may not be valid UTF-8: the
  // default handler would throw while the error message is being built. The cut keeps 57 bytes
  // plus three dots, 60 in all.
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

// What is wrong with a string value, or "": paths, addresses and names are handed to the C
// library, which would end them at a NUL byte.
std::string stringFault(const std::string& text) {
  if (text.size() > Settings::kMaxStringBytes)
    return "a string of " + std::to_string(text.size()) + " bytes, more than the " +
           std::to_string(Settings::kMaxStringBytes) + " a setting may hold";
  if (text.find('\0') != std::string::npos)
    return "\"" + printable(text.substr(0, 60)) + "\" holds a NUL byte, which no path, " +
           "address or name may hold";
  return "";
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
    case Settings::Type::String: {
      if (!j.is_string()) return wrongType();
      std::string text = j.get<std::string>();
      fault = stringFault(text);
      if (!fault.empty()) return std::nullopt;
      return Settings::Value(std::move(text));
    }
  }
  return wrongType();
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
      {"render.scale", 1.0,
       "share of the window's width and height the world is drawn at, stretched over it; the UI "
       "stays sharp",
       0.25, 1.0},
      {"render.frameBudget", 0.0,
       "milliseconds a frame should take at most: the world is drawn smaller while frames take "
       "longer (0: off)",
       0.0, 1000.0},
      {"render.minScale", 0.5, "the least render scale the frame budget lowers the world to", 0.25,
       1.0},
      {"render.shadowMapSize", 2048,
       "side of the sun's shadow map, texels (smaller: softer shadows, a cheaper shadow pass)", 256,
       4096},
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

// Null for an unknown key, which is also how loadText tells a group such as "ads" from a setting.
// The pointer stays valid, as the table is static and const.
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

// Puts every table key into values_. Once entry(key) has succeeded, the writers dereference
// values_.find(key) without a check, so no key may ever be removed from the map.
void Settings::reset() {
  values_.clear();
  for (const Entry& e : defaults()) values_.emplace(std::string(e.key), e.value);
  errors_.clear();
  file_.clear();
}

void Settings::reject(std::string text) {
  // What a file or a command line held is shown escaped: a NUL or a control character must not
  // cut or garble the message.
  text = printable(text);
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
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (const std::string fault = stringFault(*text); !fault.empty()) {
      reject(where + ": " + std::string(key) + ": " + fault);
      return false;
    }
  }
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
  std::string error;
  std::optional<std::string> text = readTextFile(path, kMaxFileBytes, &error);
  if (!text) {
    if (error.empty()) error = "no such file";
    reject(path + ": cannot be read (" + error + "); no setting from this file was applied");
    return false;
  }
  file_ = path;
  return loadText(*text, path);
}

namespace {

// Reads a settings file as the parser meets it, with no recursion: members whose value is an
// object are groups of settings (their names joined with dots) unless the member names a setting
// itself; every other value is a setting's. Values and faults are only collected: the caller
// applies them once the whole text has parsed, so a file that does not parse sets nothing.
class SettingsReader {
 public:
  struct Assignment {
    std::string key;
    Settings::Value value;
  };

  SettingsReader(std::string_view text, const std::string& source, const std::vector<size_t>& names,
                 const Settings::Entry* (*entry)(std::string_view))
      : places_(text), source_(source), names_(names), entry_(entry) {}

  bool null() { return value(Json(nullptr)); }
  bool boolean(bool b) { return value(Json(b)); }
  bool number_integer(Json::number_integer_t v) { return value(Json(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return value(Json(v)); }
  bool number_float(Json::number_float_t v, const std::string&) { return value(Json(v)); }
  bool string(std::string& s) { return value(Json(std::move(s))); }
  bool binary(Json::binary_t&) { return value(Json()); }

  bool start_object(std::size_t) {
    if (!building_.empty()) return open(Json::object());
    if (!rootSeen_) {
      rootSeen_ = true;
      groups_.emplace_back();
      return true;
    }
    if (!entry_(key())) {
      groups_.push_back(key());
      return true;
    }
    return open(Json::object());
  }
  bool end_object() {
    if (!building_.empty()) return close();
    groups_.pop_back();
    return true;
  }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool end_array() { return close(); }
  bool key(std::string& k) {
    const size_t at = names_.at(namesSeen_++);
    if (!building_.empty()) {
      building_.back().key = std::move(k);
      return true;
    }
    member_ = std::move(k);
    memberAt_ = at;
    return true;
  }

  template <class Exception>
  bool parse_error(std::size_t position, const std::string&, const Exception& ex) {
    std::string what = ex.what();
    if (ex.id >= 400 && ex.id < 500) {
      // Well-formed text the parser still cannot hold, such as a number beyond double range.
      syntaxFault_ =
          source_ + ": not readable (" + what + "); no setting from this file was applied";
      return false;
    }
    // The byte offset is where the parser gave up; a line and column point an editor there.
    if (const size_t colon = what.find(": "); colon != std::string::npos)
      what = what.substr(colon + 2);
    syntaxFault_ = source_ + ":" + places_.at(position == 0 ? 0 : position - 1) +
                   ": not valid JSON (" + what + "); no setting from this file was applied";
    return false;
  }

  const std::string& syntaxFault() const { return syntaxFault_; }
  std::vector<Assignment>& assignments() { return assignments_; }
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  struct Building {
    Json value;
    std::string key;  // objects: the member being read
  };

  // The dotted key of the member being read.
  std::string key() const {
    return groups_.back().empty() ? member_ : groups_.back() + "." + member_;
  }

  bool open(Json container) {
    building_.push_back(Building{std::move(container), {}});
    return true;
  }
  bool close() {
    Json done = std::move(building_.back().value);
    building_.pop_back();
    return value(std::move(done));
  }

  bool value(Json v) {
    if (!building_.empty()) {
      Building& b = building_.back();
      if (b.value.is_array())
        b.value.push_back(std::move(v));
      else
        b.value[b.key] = std::move(v);
      return true;
    }
    if (!rootSeen_ || groups_.empty()) {
      rootSeen_ = true;
      faults_.push_back(source_ + ": expected a JSON object of settings, found " + shown(v));
      return true;
    }
    setting(key(), v);
    return true;
  }

  void setting(const std::string& key, const Json& v) {
    const Settings::Entry* e = entry_(key);
    if (!e) {
      faults_.push_back(source_ + ": " + key + ": unknown setting");
      return;
    }
    // Two values for one setting (the same member twice, or a dotted name beside its nested
    // form): the first is kept, and both places are named so neither goes unseen.
    const auto [first, isNew] = seen_.emplace(key, memberAt_);
    if (!isNew) {
      faults_.push_back(source_ + ": " + key + ": given twice, at " + places_.at(first->second) +
                        " and again at " + places_.at(memberAt_) + "; the second is not applied");
      return;
    }
    std::string fault;
    if (auto converted = convert(v, *e, fault))
      assignments_.push_back(Assignment{key, std::move(*converted)});
    else
      faults_.push_back(source_ + ": " + key + ": " + fault);
  }

  TextPlaces places_;
  const std::string& source_;
  const std::vector<size_t>& names_;
  const Settings::Entry* (*entry_)(std::string_view);
  size_t namesSeen_ = 0;
  bool rootSeen_ = false;
  std::vector<std::string> groups_;  // the dotted prefix of each open group
  std::vector<Building> building_;   // a value being built for one setting
  std::string member_;
  size_t memberAt_ = 0;
  std::unordered_map<std::string, size_t> seen_;  // setting -> where it was first given
  std::vector<Assignment> assignments_;
  std::vector<std::string> faults_;
  std::string syntaxFault_;
};

}  // namespace

bool Settings::loadText(std::string_view text, const std::string& sourceName) {
  if (text.size() > kMaxFileBytes) {
    reject(sourceName + ": " + std::to_string(text.size()) + " bytes, more than the " +
           std::to_string(kMaxFileBytes) +
           " a settings file may hold; no setting from this file was applied");
    return false;
  }
  // The parser would stop at a NUL byte and drop what follows unseen; values nested deep would
  // be shown in faults by the library's writer, which recurses once a level.
  std::vector<size_t> names;
  if (const auto f = checkJsonText(text, {kMaxNesting, kMaxFileBytes}, &names)) {
    reject(sourceName + ":" + TextPlaces(text).at(f->offset) + ": " + f->fault +
           "; no setting from this file was applied");
    return false;
  }
  SettingsReader reader(text, sourceName, names, &Settings::entry);
  Json::sax_parse(text, &reader);
  if (!reader.syntaxFault().empty()) {
    reject(reader.syntaxFault());
    return false;
  }
  for (auto& a : reader.assignments()) values_.find(a.key)->second = std::move(a.value);
  const std::vector<std::string>& faults = reader.faults();
  for (size_t i = 0; i < faults.size() && i < kMaxFaultsShown; ++i) reject(faults[i]);
  if (faults.size() > kMaxFaultsShown)
    reject(sourceName + ": " + std::to_string(faults.size() - kMaxFaultsShown) +
           " more faults like these");
  return faults.empty();
}

bool Settings::applyOverride(std::string_view keyEqualsValue) {
  // A value as long as the command line allows is cut in messages.
  const std::string where = "--set " + std::string(keyEqualsValue.substr(0, 80)) +
                            (keyEqualsValue.size() > 80 ? "..." : "");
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
  // A number, a flag or a list is read as JSON, and shown in a fault by a writer that recurses
  // once a level: its nesting is held down first. A string setting takes the text as it is.
  if (e->type() != Type::String) {
    if (const auto f = checkJsonText(raw, {kMaxNesting, kMaxFileBytes})) {
      reject(where + ": " + f->fault);
      return false;
    }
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

// Only collects during the loop and applies afterwards, file first. The results of loadFile and
// applyOverride are not passed on, so a caller that cares must look at errors().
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
        // Can only happen at the last argument, so the break skips nothing, and what was collected
        // before it is still applied.
        reject(std::string(arg) + ": missing its value");
        break;
      }
      if (isSet) {
        // Takes the next argument whatever it looks like, even one that starts with "--", and
        // steps over it.
        overrides.emplace_back(argv[++i]);
      } else {
        chosenFile = argv[++i];
        fileGiven = true;
      }
    } else if (arg.starts_with("--set=")) {
      // 6 and 11 are the lengths of "--set=" and "--settings=". The two prefixes cannot be
      // confused, as they differ at the sixth character.
      overrides.emplace_back(arg.substr(6));
    } else if (arg.starts_with("--settings=")) {
      chosenFile = std::string(arg.substr(11));
      fileGiven = true;
    } else {
      rest.emplace_back(arg);
    }
  }
  // A file asked for by name must be readable, or loadFile reports an error. A missing default
  // file only gets an info line. When "--settings" is repeated the last one is used.
  if (fileGiven) {
    loadFile(chosenFile);
  } else if (!defaultFile.empty()) {
    if (std::ifstream(defaultFile).good())
      loadFile(defaultFile);
    else
      Log::info("settings: no " + defaultFile + "; using the built-in defaults");
  }
  // Run in command line order, so the last override of a key wins.
  for (const std::string& o : overrides) applyOverride(o);
  return rest;
}

// Faults here are logged but not added to errors(), which lists refused input only. Null tells the
// getter to return its type's zero.
const Settings::Value* Settings::find(std::string_view key, Type wanted, const char* getter) const {
  auto it = values_.find(key);
  if (it == values_.end()) {
    Log::error("settings: " + std::string(getter) + "(\"" + std::string(key) +
               "\"): unknown setting");
    return nullptr;
  }
  const auto have = static_cast<Type>(it->second.index());
  // The one mismatch let through is an int read as a float; getFloat must then handle both
  // alternatives.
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
  // getFloat("window.width") comes this way: 1280 is held as an int, and std::get<double> would
  // throw on it.
  if (const int* i = std::get_if<int>(v)) return static_cast<float>(*i);
  return static_cast<float>(std::get<double>(*v));
}

std::string Settings::getString(std::string_view key) const {
  const Value* v = find(key, Type::String, "getString");
  if (!v) return {};
  const std::string& s = std::get<std::string>(*v);
  // The fallback is worked out on each read and not stored, so it follows the environment and the
  // setting itself stays empty.
  if (key == "dataFolder" && s.empty()) return perUserDataFolder();
  return s;
}

std::string Settings::dataPath(std::string_view key) const {
  const std::string value = getString(key);
  // Empty is passed through so that a setting where empty means none does not turn into the bare
  // folder path.
  if (value.empty() || value.front() == '/') return value;
  std::string folder = getString("dataFolder");
  // Adds a slash only when needed: "/tmp/d" and "/tmp/d/" both give "/tmp/d/analytics.jsonl".
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + value;
}

std::string Settings::perUserDataFolder() {
#ifdef __EMSCRIPTEN__
  // The page keeps this folder in the browser's storage (src/frontend/web/page.js).
  return "/drivetown-data";
#endif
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
