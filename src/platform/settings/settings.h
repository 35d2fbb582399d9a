#pragma once
// The game's run settings: one JSON file plus per-run overrides from the command line, so that
// tests and players change addresses, timings and sizes without touching code.
//
// Contract:
// - Every setting has a dotted key ("ads.fillRate"), a type (bool, int, float, string) and a
//   built-in default; the table of them is Settings::defaults(). config/settings.json holds the
//   same values and docs/settings.md describes each key.
// - The file nests objects along the dots ({"ads": {"fillRate": 1.0}}); a member whose name
//   itself holds dots ({"ads.fillRate": 1.0}) means the same.
// - Values must have the key's type: an int takes a whole number within 32 bits, a float any
//   number, a bool true/false, a string a JSON string. A value of the wrong type, an unknown key,
//   or a file that does not parse is reported (file, place, what is wrong) through Log::error and
//   in errors(); the keys it would have set keep their previous values. A file that does not
//   parse sets nothing; a file that parses applies every valid value. A file is refused whole
//   (sets nothing) when it is larger than kMaxFileBytes, holds a NUL byte or nests deeper than
//   kMaxNesting; a string longer than kMaxStringBytes or holding a NUL is refused like a value of
//   the wrong type. A key given twice is reported with both places, and the first value counts.
//   Messages show what the file held escaped (eng::printable); after 50 faults in one file the
//   rest are counted in one line. Reading takes time in proportion to the file's size.
// - Command line: "--settings PATH" picks the file (else the caller's default file, which may be
//   missing without complaint), "--set key=value" overrides one key for this run, after the file
//   whatever the order on the line. The value is read as JSON when it parses, else as a plain
//   string; for a string setting, text that parses as another JSON type (e.g. 2024) is kept as
//   the text itself.
// - Getters return the current value. Asking for an unknown key, or with the wrong type, is a
//   programming fault: it is logged and the type's zero is returned (getFloat accepts ints).
// - Paths: "dataFolder" empty means the per-user folder ($XDG_DATA_HOME/drivetown, else
//   ~/.local/share/drivetown); getString("dataFolder") always returns the folder in use.
//   dataPath(key) resolves a relative path setting inside that folder.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class Settings {
 public:
  using Value = std::variant<bool, int, double, std::string>;
  enum class Type { Bool, Int, Float, String };

  struct Entry {
    std::string_view key;
    Value value;
    std::string_view doc;
    // Accepted range of a number setting, inclusive.
    double min = -1e300;
    double max = 1e300;
    Type type() const { return static_cast<Type>(value.index()); }
  };

  // A settings file holds at most this many bytes; a longer one (or /dev/zero) sets nothing.
  static constexpr size_t kMaxFileBytes = 1024 * 1024;
  // A string setting holds at most this many bytes: room for any path or address.
  static constexpr size_t kMaxStringBytes = 4096;
  // Arrays and objects nest at most this deep in a settings file (settings themselves use two).
  static constexpr int kMaxNesting = 32;

  // The built-in defaults, in documentation order.
  static const std::vector<Entry>& defaults();
  static std::string_view typeName(Type t);

  // The process's settings, filled by the app at start-up.
  static Settings& instance();

  Settings();  // every key at its default

  // Reads "--settings" and "--set" from argv (argv[0] is skipped) and applies them; other
  // arguments are returned in order for the caller. Returns the arguments not consumed.
  std::vector<std::string> applyCommandLine(int argc, const char* const* argv,
                                            const std::string& defaultFile);

  // Each returns true when everything applied; false when something was rejected (logged).
  bool loadFile(const std::string& path);
  bool loadText(std::string_view text, const std::string& sourceName);
  bool applyOverride(std::string_view keyEqualsValue);  // "key=value"

  bool getBool(std::string_view key) const;
  int getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  std::string getString(std::string_view key) const;
  // A path setting: absolute as it is, relative inside the data folder.
  std::string dataPath(std::string_view key) const;

  // Sets a known key; false (logged) when unknown or of another type. Ints are accepted for
  // floats.
  bool set(std::string_view key, bool value);
  bool set(std::string_view key, int value);
  bool set(std::string_view key, double value);
  bool set(std::string_view key, std::string value);
  bool set(std::string_view key, const char* value) { return set(key, std::string(value)); }

  // Back to the built-in defaults; clears errors().
  void reset();
  // Every rejected input since construction or reset(), one text each.
  const std::vector<std::string>& errors() const { return errors_; }
  // The file last loaded (empty when none was).
  const std::string& file() const { return file_; }

  static std::string perUserDataFolder();

 private:
  static const Entry* entry(std::string_view key);
  const Value* find(std::string_view key, Type wanted, const char* getter) const;
  bool assign(std::string_view key, Value value, const std::string& where);
  void reject(std::string text);

  std::map<std::string, Value, std::less<>> values_;
  std::vector<std::string> errors_;
  std::string file_;
};

}  // namespace eng
