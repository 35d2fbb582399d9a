/*
 * Checks how settings get their values from four sources: a built-in table, a JSON file or text,
 * the command line and direct calls. Cases start from a new Settings object, which holds the
 * defaults, feed it input, then read back the values, the error list and often the log. That shows
 * both that a fault was reported and which values survived it. The log and the environment are
 * shared by the whole process, so tests that search the log clear it first, and the test that
 * changes environment variables restores them. The first two tests tie the table to the checked-in
 * file and the documentation, so a new key has to be added in all three places.
 */
#include "platform/settings/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/core/log.h"
#include "platform/prefs/temp_folder.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// The environment variable wins and is used unchecked. Otherwise four parent steps climb from the
// source file through settings, platform and tests to the root, so moving this file to another
// depth means changing their number. A relative __FILE__ is resolved against the working
// directory.
std::string sourceDir() {
  if (const char* d = std::getenv("DT_SOURCE_DIR")) return d;
  // Run by hand: this file is tests/platform/settings/ inside the source tree.
  return std::filesystem::absolute(__FILE__)
      .parent_path()
      .parent_path()
      .parent_path()
      .parent_path();
}

// A file that cannot be opened yields an empty string, not a failure, which is why callers assert
// that the text is not empty.
std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// One match among the errors is enough, and it may be a substring, so extra errors go unnoticed
// here.
bool errorsContain(const Settings& s, const std::string& text) {
  for (const auto& e : s.errors())
    if (e.find(text) != std::string::npos) return true;
  return false;
}

// The checked-in file, flattened to dotted keys by this test's own walk.
void flatten(const Json& node, const std::string& prefix, std::map<std::string, Json>& out) {
  // An object is descended into and leaves no entry of its own, while an array is kept whole as
  // one value. A key reached both nested and dotted would end as one entry holding the later
  // value.
  for (const auto& [name, value] : node.items()) {
    // A top-level name gets no leading dot; below it the names join up, so width inside window
    // becomes window.width.
    const std::string key = prefix.empty() ? name : prefix + "." + name;
    if (value.is_object())
      flatten(value, key, out);
    else
      out[key] = value;
  }
}

TEST(Settings, CheckedInFileHoldsExactlyTheBuiltInDefaults) {
  const std::string path = sourceDir() + "/config/settings.json";
  const std::string text = readText(path);
  // Stops here when the file is missing, because parsing empty text would throw.
  ASSERT_FALSE(text.empty()) << path;
  std::map<std::string, Json> file;
  flatten(Json::parse(text), "", file);

  // The map keeps pointers to the table's entries, so those entries must stay in place until the
  // test ends.
  std::map<std::string, const Settings::Entry*> table;
  for (const auto& e : Settings::defaults()) table[std::string(e.key)] = &e;

  // This loop proves that the file has no key beyond the table and that the values agree; the loop
  // after the switch proves the reverse, that no key of the table is absent from the file.
  for (const auto& [key, value] : file) {
    SCOPED_TRACE(key);
    auto it = table.find(key);
    // Must be an ASSERT: the next line dereferences the iterator.
    ASSERT_NE(it, table.end()) << "the file has a key the table does not know";
    const Settings::Value& builtIn = it->second->value;
    switch (it->second->type()) {
      case Settings::Type::Bool:
        ASSERT_TRUE(value.is_boolean());
        EXPECT_EQ(value.get<bool>(), std::get<bool>(builtIn));
        break;
      case Settings::Type::Int:
        // The type is checked before the value because get<int> would silently turn 1280.5 into
        // 1280.
        ASSERT_TRUE(value.is_number_integer());
        EXPECT_EQ(value.get<int>(), std::get<int>(builtIn));
        break;
      case Settings::Type::Float:
        // The JSON library parses 1 as an integer and 1.0 as a float. The loader takes either for
        // a float setting, so this stricter rule applies to the checked-in file alone.
        ASSERT_TRUE(value.is_number_float()) << "write floats with a decimal point";
        EXPECT_EQ(value.get<double>(), std::get<double>(builtIn));
        break;
      case Settings::Type::String:
        ASSERT_TRUE(value.is_string());
        EXPECT_EQ(value.get<std::string>(), std::get<std::string>(builtIn));
        break;
    }
  }
  for (const auto& [key, e] : table) EXPECT_TRUE(file.count(key)) << key << " missing from file";

  // So far the file was read by this test's own walk; now the real loader must accept it without a
  // complaint.
  Settings s;
  EXPECT_TRUE(s.loadFile(path));
  EXPECT_TRUE(s.errors().empty());
}

TEST(Settings, DocumentationNamesEveryKey) {
  const std::string doc = readText(sourceDir() + "/docs/settings.md");
  ASSERT_FALSE(doc.empty());
  // The key is searched for together with its surrounding backquotes, so a longer key that
  // contains it does not count as a mention.
  for (const auto& e : Settings::defaults())
    EXPECT_NE(doc.find("`" + std::string(e.key) + "`"), std::string::npos) << e.key;
}

TEST(Settings, BuiltInDefaultsAreReadable) {
  Settings s;
  EXPECT_EQ(s.getString("scenesFolder"), "scenes");
  EXPECT_EQ(s.getInt("window.width"), 1280);
  EXPECT_EQ(s.getInt("window.height"), 720);
  // The expected value needs its f suffix: the float nearest 0.02 differs from the double, so an
  // exact comparison with plain 0.02 would fail.
  EXPECT_EQ(s.getFloat("time.fixedStep"), 0.02f);
  EXPECT_EQ(s.getFloat("ads.fillRate"), 1.0f);
  EXPECT_EQ(s.getInt("ads.failFirst"), 0);
  EXPECT_EQ(s.getString("remoteConfig.url"), "https://config.example/drivetown/remote-config");
  EXPECT_EQ(s.getString("net.probeUrl"), "https://example.com/");
}

// Both spellings may be mixed in one file, as long as they name different settings. Whole numbers
// are taken for float settings, and a setting the file leaves out keeps its default.
TEST(Settings, FileNestsAlongDotsOrNamesThemWhole) {
  Settings s;
  EXPECT_TRUE(s.loadText(R"({"window": {"width": 800}, "window.height": 600,
                             "ads": {"fillRate": 0, "latencySeconds": 2}})",
                         "t.json"));
  EXPECT_EQ(s.getInt("window.width"), 800);
  EXPECT_EQ(s.getInt("window.height"), 600);
  EXPECT_EQ(s.getFloat("ads.fillRate"), 0.0f);
  EXPECT_EQ(s.getFloat("ads.latencySeconds"), 2.0f);
  EXPECT_EQ(s.getString("scenesFolder"), "scenes");
}

TEST(Settings, BadFileValuesAreReportedWithTheirPlaceAndTheRestApplies) {
  struct Case {
    const char* text;
    const char* error;  // expected inside one of the reported errors
    int width;          // window.width afterwards
    int height;         // window.height afterwards
  };
  // A syntax error sets nothing; otherwise only the bad value keeps its previous value.
  const Case cases[] = {
      {"{\n  \"window\": {\n    \"height\": 600,\n  }\n}", "t.json:4:3: not valid JSON", 1280, 720},
      {R"({"window": {"width": "wide", "height": 600}})",
       R"(t.json: window.width: expected a whole number, found "wide")", 1280, 600},
      {R"({"window": {"width": 800.5, "height": 600}})", "window.width: expected a whole number",
       1280, 600},
      {R"({"window": {"width": 800.0, "depth": 3, "height": 600}})",
       "t.json: window.depth: unknown setting", 800, 600},
      {R"({"window": {"width": 0, "height": 600}})", "window.width: 0 is out of range, at least 1",
       1280, 600},
      {R"({"window": {"width": 4294967296, "height": 600}})", "does not fit a 32-bit integer", 1280,
       600},
      {R"({"window": {"width": null, "height": 600}})", "expected a whole number, found null", 1280,
       600},
      {R"({"window": 5, "window.height": 600})", "t.json: window: unknown setting", 1280, 600},
      {"[1, 2]", "t.json: expected a JSON object of settings", 1280, 720},
      {"", "t.json:1:1: not valid JSON", 1280, 720},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The log outlives each Settings object, so a message left by an earlier case could otherwise
    // satisfy the search below.
    Log::clear();
    Settings s;
    // False means that something was wrong, not that nothing was applied: several cases still end
    // with height 600.
    EXPECT_FALSE(s.loadText(c.text, "t.json"));
    EXPECT_TRUE(errorsContain(s, c.error)) << (s.errors().empty() ? "" : s.errors().front());
    EXPECT_TRUE(Log::contains(c.error, LogLevel::Error));
    EXPECT_EQ(s.getInt("window.width"), c.width);
    EXPECT_EQ(s.getInt("window.height"), c.height);
  }
}

TEST(Settings, HostileFilesAreRefusedAtTheirPlace) {
  struct Case {
    const char* title;
    // A std::string, since one input continues after a NUL, where a C string would end.
    std::string text;
    const char* error;  // expected inside one of the reported errors
    int width;          // window.width afterwards
    std::string store;  // urls.store afterwards
  };
  // The built-in default, expected wherever the file's value is refused or absent.
  const std::string store = "https://store.example/drivetown";
  // The two objects around this value already use two levels, so the 31st bracket is the first at
  // level 33. The brackets start at column 22, which puts the error at column 52.
  const std::string nested = std::string(Settings::kMaxNesting, '[') + std::string(32, ']');
  const Case cases[] = {
      // Garbage after a NUL is refused as garbage after a space is; nothing applies.
      {"garbage after a NUL", std::string(R"({"window": {"width": 800}})") + '\0' + "x",
       "t.json:1:27: a NUL byte; no setting from this file was applied", 1280, store},
      {"nested one level past the limit", R"({"window": {"width": )" + nested + "}}",
       "t.json:1:52: arrays and objects nested more than 32 deep", 1280, store},
      {"a string one byte past the cap",
       R"({"urls": {"store": ")" + std::string(Settings::kMaxStringBytes + 1, 'x') +
           R"("}, "window.width": 800})",
       "urls.store: a string of 4097 bytes, more than the 4096 a setting may hold", 800, store},
      {"a NUL inside a path", R"({"dataFolder": "/tmp/a\u0000b", "window.width": 800})",
       R"(dataFolder: "/tmp/a\u0000b" holds a NUL byte)", 800, store},
      // The same member twice: the wrong-typed first value is reported too, not lost.
      {"a member given twice",
       "{\"window\": {\"width\": \"wide\"},\n \"window\": {\"width\": 800}}",
       "window.width: given twice, at 1:13 and again at 2:13; the second is not applied", 1280,
       store},
      {"a dotted name beside its nested form", R"({"window.width": 800, "window": {"width": 900}})",
       "window.width: given twice, at 1:2 and again at 1:34", 800, store},
      {"a file past the size cap", std::string(Settings::kMaxFileBytes - 1, ' ') + "{}",
       "t.json: 1048577 bytes, more than the 1048576 a settings file may hold", 1280, store},
  };
  // Where a member is given twice, the first one counts even if its value is refused: "wide"
  // followed by 800 leaves width at 1280, while 800 followed by 900 leaves 800. The size case is
  // valid JSON after its padding, 1048575 spaces plus 2 bytes, so only its length can be at fault.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Log::clear();
    Settings s;
    EXPECT_FALSE(s.loadText(c.text, "t.json"));
    EXPECT_TRUE(errorsContain(s, c.error)) << (s.errors().empty() ? "" : s.errors().back());
    EXPECT_TRUE(Log::contains(c.error, LogLevel::Error));
    EXPECT_EQ(s.getInt("window.width"), c.width);
    EXPECT_EQ(s.getString("urls.store"), c.store);
    for (const std::string& e : s.errors())
      EXPECT_EQ(e.find('\0'), std::string::npos) << "a message is never cut at a NUL";
  }
  // The first wrong-typed value of a member given twice is reported as well.
  Settings s;
  // The table looks for one error per case, so the second error of a repeated member is checked
  // separately.
  s.loadText(R"({"window": {"width": "wide"}, "window": {"width": 800}})", "t.json");
  EXPECT_TRUE(errorsContain(s, R"(window.width: expected a whole number, found "wide")"));

  // The other side of the limit: exactly 4096 bytes are accepted, where 4097 were refused above.
  Settings exact;
  EXPECT_TRUE(exact.loadText(
      R"({"urls": {"store": ")" + std::string(Settings::kMaxStringBytes, 'x') + R"("}})", "t.json"))
      << "a string at the cap is taken";
}

// The device supplies zero bytes without end, so the loader has to count while it reads and stop
// at the cap; reading to the end first would hang the test.
TEST(Settings, AFileThatNeverEndsIsRefusedAfterTheCap) {
  Settings s;
  EXPECT_FALSE(s.loadFile("/dev/zero"));
  EXPECT_TRUE(errorsContain(s, "/dev/zero: cannot be read (/dev/zero holds more than 1048576"));
  EXPECT_EQ(s.getInt("window.width"), 1280);
}

TEST(Settings, ManyFaultsAreCountedAfterTheFirstFifty) {
  std::string text = "{";
  // Makes k0 to k59, sixty unknown keys, with a comma before each one but the first.
  for (int i = 0; i < 60; ++i) text += (i ? "," : "") + ("\"k" + std::to_string(i) + "\": 1");
  text += R"(, "window.width": 800})";
  Settings s;
  EXPECT_FALSE(s.loadText(text, "t.json"));
  // Fifty errors in full plus one summary line for the other ten. It is an ASSERT because the next
  // lines index up to 50.
  ASSERT_EQ(s.errors().size(), 51u);
  EXPECT_EQ(s.errors()[49], "t.json: k49: unknown setting");
  EXPECT_EQ(s.errors()[50], "t.json: 10 more faults like these");
  EXPECT_EQ(s.getInt("window.width"), 800) << "the valid value still applies";
}

// The file is named after the first override, yet 0.25 beats its 0.5, so overrides have to be
// applied after the file is loaded. Both the two-argument form and the form joined by an equals
// sign are covered.
TEST(Settings, CommandLinePicksTheFileAndOverridesItWhateverTheOrder) {
  testing::TempFolder dir;
  const std::string file = dir.file("my.json");
  testing::writeAll(file, R"({"ads": {"fillRate": 0.5, "failFirst": 1}, "scenesFolder": "a"})");
  // Holds a pointer into the string file, which must therefore outlive the call.
  const char* argv[] = {"game",
                        "--set",
                        "ads.fillRate=0.25",
                        "--settings",
                        file.c_str(),
                        "level1",
                        "--set=ads.failFirst=3",
                        "--set",
                        "urls.store=https://x.example/page?a=b",
                        "--set",
                        "scenesFolder=2024",
                        "--set",
                        "dataFolder=/tmp/somewhere else",
                        "--set",
                        "urls.privacy=\"quoted\"",
                        "--verbose"};
  Settings s;
  const auto rest = s.applyCommandLine(static_cast<int>(std::size(argv)), argv, "unused.json");
  // The program name is dropped, and arguments that are not about settings come back in their
  // given order.
  EXPECT_EQ(rest, (std::vector<std::string>{"level1", "--verbose"}));
  // The streamed front() is evaluated only when the check fails, that is, when there is an error
  // to show.
  EXPECT_TRUE(s.errors().empty()) << s.errors().front();
  EXPECT_EQ(s.file(), file);
  EXPECT_EQ(s.getFloat("ads.fillRate"), 0.25f);
  EXPECT_EQ(s.getInt("ads.failFirst"), 3);
  // The split is at the first equals sign, so later ones belong to the value.
  EXPECT_EQ(s.getString("urls.store"), "https://x.example/page?a=b");
  // The setting's type decides how the text is read: digits stay text for a string setting.
  EXPECT_EQ(s.getString("scenesFolder"), "2024");
  EXPECT_EQ(s.getString("dataFolder"), "/tmp/somewhere else");
  // Quotes around the value are removed, as from a JSON string.
  EXPECT_EQ(s.getString("urls.privacy"), "quoted");
}

TEST(Settings, BadOverridesAreReportedAndKeepTheValue) {
  const struct {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--set", "window.width=abc"}, R"(--set window.width=abc: expected a whole number)"},
      {{"--set", "window.width=1.5"}, "--set window.width=1.5: expected a whole number"},
      {{"--set", "window.width"}, "--set window.width: expected key=value"},
      {{"--set", "=5"}, "--set =5: expected key=value"},
      {{"--set", "window.depth=5"}, R"(--set window.depth=5: unknown setting "window.depth")"},
      {{"--set", "ads.fillRate=-0.1"}, "out of range"},
      {{"--set", "window.width=[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"},
       "nested more than 32 deep"},
      {{"--set"}, "--set: missing its value"},
      {{"--settings", "/nonexistent/settings.json"}, "/nonexistent/settings.json: cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    // The first element stands for the program name, so the case's arguments begin at index 1.
    std::vector<const char*> argv{"game"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Settings s;
    s.applyCommandLine(static_cast<int>(argv.size()), argv.data(), "");
    EXPECT_TRUE(errorsContain(s, c.error)) << (s.errors().empty() ? "" : s.errors().front());
    EXPECT_EQ(s.getInt("window.width"), 1280);
    EXPECT_EQ(s.getFloat("ads.fillRate"), 1.0f);
  }
}

// Only the fallback path may be missing. The same path given with --settings is an error, as the
// last case of the previous test shows.
TEST(Settings, MissingDefaultFileIsNotAnError) {
  const char* argv[] = {"game"};
  Settings s;
  s.applyCommandLine(1, argv, "/nonexistent/settings.json");
  EXPECT_TRUE(s.errors().empty());
  EXPECT_TRUE(s.file().empty());
}

TEST(Settings, SetChecksKeyTypeAndRange) {
  Log::clear();
  Settings s;
  EXPECT_TRUE(s.set("window.width", 800));
  EXPECT_TRUE(s.set("ads.fillRate", 0));  // an int is a fine float
  EXPECT_TRUE(s.set("urls.store", "https://elsewhere.example"));
  EXPECT_FALSE(s.set("window.height", 2.5));
  EXPECT_FALSE(s.set("window.height", "tall"));
  EXPECT_FALSE(s.set("window.height", -1));
  EXPECT_FALSE(s.set("no.such.key", 1));
  // The length is explicit because construction from the bare literal would stop at the NUL and
  // give the acceptable path /tmp/a. The 8 bytes are six characters, the NUL and b.
  EXPECT_FALSE(s.set("dataFolder", std::string("/tmp/a\0b", 8)));
  EXPECT_EQ(s.getInt("window.width"), 800);
  EXPECT_EQ(s.getFloat("ads.fillRate"), 0.0f);
  EXPECT_EQ(s.getString("urls.store"), "https://elsewhere.example");
  EXPECT_EQ(s.getInt("window.height"), 720);
  // One error for each of the five refused calls, and none for the three accepted ones.
  EXPECT_EQ(s.errors().size(), 5u);
  EXPECT_NE(s.errors().back().find(R"("/tmp/a\u0000b" holds a NUL byte)"), std::string::npos);
  // Puts the defaults back and also empties the error list.
  s.reset();
  EXPECT_EQ(s.getInt("window.width"), 1280);
  EXPECT_TRUE(s.errors().empty());
}

// A wrong getter gives the zero of its own return type, not a converted value or the default:
// ads.fillRate is 1.0, yet getInt returns 0. Reading an int setting as a float is the one
// conversion allowed here.
TEST(Settings, ReadingWithTheWrongGetterIsLoggedAndGivesZero) {
  Log::clear();
  Settings s;
  EXPECT_EQ(s.getInt("ads.fillRate"), 0);
  EXPECT_TRUE(Log::contains("getInt(\"ads.fillRate\"): it is a float setting", LogLevel::Error));
  EXPECT_EQ(s.getInt("nope"), 0);
  EXPECT_TRUE(Log::contains("getInt(\"nope\"): unknown setting", LogLevel::Error));
  EXPECT_FALSE(s.getBool("window.width"));
  EXPECT_EQ(s.getString("window.width"), "");
  EXPECT_EQ(s.getFloat("window.width"), 1280.0f);  // ints read as floats
}

// Restores an environment variable when the test ends.
class EnvGuard {
 public:
  // The value is copied because a later setenv may invalidate the pointer from getenv. The name is
  // kept only as a pointer, so it must outlive the guard; the literals used here do.
  explicit EnvGuard(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v;
  }
  // Runs on an early return from a failed ASSERT too, so changes do not leak into later tests.
  ~EnvGuard() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  // No value means the variable was unset, which differs from being set to an empty string, and
  // the destructor restores either state.
  std::optional<std::string> old_;
};

TEST(Settings, DataFolderDefaultsToThePerUserFolder) {
  // HOME is guarded as well, since the next line overwrites it.
  EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
  setenv("HOME", "/home/player", 1);
  const struct {
    const char* xdg;  // nullptr = unset
    const char* folder;
  } cases[] = {
      {"/data/xdg", "/data/xdg/drivetown"},
      {nullptr, "/home/player/.local/share/drivetown"},
      {"", "/home/player/.local/share/drivetown"},
      {"relative/xdg", "/home/player/.local/share/drivetown"},
  };
  // The XDG folder is used only when it is an absolute path; a relative one falls back to the
  // folder under HOME, just as when the variable is unset.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    if (c.xdg)
      setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      unsetenv("XDG_DATA_HOME");
    // Made after the environment is set, so that the defaults it reports reflect this case.
    Settings s;
    EXPECT_EQ(s.getString("dataFolder"), c.folder);
    EXPECT_EQ(s.dataPath("analytics.file"), std::string(c.folder) + "/analytics.jsonl");
  }

  Settings s;
  s.set("dataFolder", "/srv/dt/");
  // A trailing slash on the folder is not doubled when the file name is joined to it.
  EXPECT_EQ(s.dataPath("analytics.file"), "/srv/dt/analytics.jsonl");
  s.set("analytics.file", "/var/log/events.jsonl");
  // An absolute file path stands by itself, and the data folder is not put in front.
  EXPECT_EQ(s.dataPath("analytics.file"), "/var/log/events.jsonl");
  s.set("analytics.file", "");
  EXPECT_EQ(s.dataPath("analytics.file"), "");
}

}  // namespace
}  // namespace eng

namespace {

// 1e999 is well-formed JSON but exceeds the largest double, about 1.8e308. It must be reported
// under the file's name, not stored as infinity.
TEST(SettingsUnreadable, NumberBeyondRangeIsRefusedAndDefaultsRemain) {
  eng::Settings s;
  EXPECT_FALSE(s.loadText(R"({"ads": {"fillRate": 1e999}})", "huge.json"));
  // back() on an empty list is undefined, so the test stops here if nothing was reported.
  ASSERT_FALSE(s.errors().empty());
  EXPECT_NE(s.errors().back().find("huge.json"), std::string::npos);
  EXPECT_FLOAT_EQ(s.getFloat("ads.fillRate"), 1.0f);
}

}  // namespace
