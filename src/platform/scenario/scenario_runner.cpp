/*
 * Plays a parsed scenario against a fresh engine and returns either the number of expectations
 * that held or a report of the first failure. go() saves the settings, clears the log and the
 * analytics, prepares the data folder, store and engine, and then calls execute(), which takes the
 * commands one at a time. Each goes to a game verb, to expect() or to command(); a returned miss
 * or a thrown exception ends the run through fail(). Settings, log and analytics are shared by the
 * whole process, so two runs must not overlap.
 */
#include "platform/scenario/scenario_runner.h"

#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/analytics/analytics_log.h"
#include "platform/core/data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/op_binding.h"
#include "platform/core/random.h"
#include "platform/engine_setup.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_service.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scenario/scenario_values.h"
#include "platform/scenario/scenario_verbs.h"
#include "platform/settings/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace eng {

namespace {

using Miss = ScenarioMiss;

// Values in a report are cut to this: enough to recognise them, never a flood.
constexpr size_t kShown = 300;

// Numbers the parser has already checked (finite, in range), so these cannot fail.
double numberArg(const std::string& s) {
  // from_chars takes a point as the decimal mark whatever the locale is, and leaves the 0 in place
  // when it finds no number.
  double d = 0;
  std::from_chars(s.data(), s.data() + s.size(), d);
  return d;
}
float floatArg(const std::string& s) {
  return static_cast<float>(numberArg(s));
}
long long wholeArg(const std::string& s) {
  long long v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}
int intArg(const std::string& s) {
  return static_cast<int>(wholeArg(s));
}

// Keeps six significant digits, so a sixtieth of a second reads 0.0166667; meant for messages, not
// for values that are read back.
std::string number(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", d);
  return buf;
}
std::string seconds(double s) {
  return number(s) + " s";
}

// Resolves a path by its first characters, and gives null when nothing matches. For "#Car/Wheel"
// the slash is at 4, so the template name is the 3 characters "Car" and "Wheel" is then looked up
// below it; "#Car" alone gives the template itself.
SceneObject* findObject(Engine& e, const std::string& path, SceneObject* self) {
  if (path.starts_with("/")) return e.findPath(path);
  if (path.starts_with("#")) {
    const size_t slash = path.find('/');
    SceneObject* t = e.findTemplate(path.substr(1, slash == std::string::npos ? slash : slash - 1));
    return t && slash != std::string::npos ? t->findChild(path.substr(slash + 1)) : t;
  }
  // Relative paths need an object to start from. Without one they give null, as does a bare name
  // such as "Wheel".
  if (self && (path == "." || path == ".." || path.starts_with("./") || path.starts_with("../")))
    return self->findChild(path);
  return nullptr;
}

// References in values a scenario sets or passes resolve in the running scenes.
class LiveContext final : public LoadContext {
 public:
  // Relative references start at self: the object being written for "set", null for "call", where
  // a relative reference therefore resolves to nothing and is reported as a fault.
  LiveContext(Engine& e, SceneObject* self) : e_(e), self_(self) {}
  SceneObject* resolveObject(const DataView& at, const std::string& ref) override {
    SceneObject* o = findObject(e_, ref, self_);
    if (!o) at.fail("no object at \"" + ref + "\"");
    return o;
  }

 private:
  Engine& e_;
  SceneObject* self_;
};

// call() splices this result into JSON text, so it has to come back quoted and escaped.
std::string jsonString(const std::string& s) {
  return stringType().toText(&s);
}

// A folder of its own for a run's saved data, removed when the run ends.
class RunFolder {
 public:
  // mkdtemp writes the final name over the X characters, so it needs a writable buffer. On failure
  // path_ stays empty, which go() checks.
  RunFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "drive-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~RunFolder() {
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class Run final : public ScenarioContext {
 public:
  // Only references are kept, and ran_ and current_ point into the script's commands, so options
  // and script must outlive the run and stay unchanged during it.
  Run(const ScenarioOptions& o, const ScenarioScript& s) : options_(o), script_(s) {}

  // These accessors dereference pointers that go() sets and clears, so they work only while its
  // engine and store are alive; current_ is first set when execute() reaches a command.
  Engine& engine() override { return *e_; }
  PrefsStore& prefs() override { return *prefs_; }
  const ScenarioCommand& command() const override { return *current_; }
  SceneObject& object(const std::string& path) override {
    SceneObject* o = findObject(*e_, path, nullptr);
    if (!o) throw ScenarioFault("no object at " + path);
    return *o;
  }
  double tolerance() const override { return tolerance_; }
  // Verbs may call this without checking for a listener; with none the line is dropped.
  void trace(const std::string& line) override {
    if (options_.trace) options_.trace("      " + shortened(line, kShown));
  }

  ScenarioResult go() {
    ScenarioResult r;
    Settings& settings = Settings::instance();
    // A full copy, put back once the engine and store are gone, so overrides made by one scenario
    // do not reach the next. The early return below comes before the first change to the settings.
    const Settings before = settings;
    Log::clear();
    AnalyticsLog::instance().clear();

    // Only the per-user folder is swapped for a temporary one; a data folder set to anything else
    // is used as it is and not removed. Declared outside the inner block so that the store closes
    // its database before the folder is deleted.
    std::optional<RunFolder> folder;
    if (settings.getString("dataFolder") == Settings::perUserDataFolder()) {
      folder.emplace();
      if (folder->path().empty()) {
        r.failed = true;
        r.report = script_.file + ": no temporary folder could be made for the run's saved data\n";
        return r;
      }
      settings.set("dataFolder", folder->path());
    }
    // A headless run never starts the desktop's browser: the addresses are recorded.
    settings.set("browser.recordOnly", true);
    {
      // The run's own store, installed for the game; it outlives the engine.
      const std::unique_ptr<PrefsStore> store = openPrefs(settings);
      const PrefsScope useStore(*store);
      // Destruction runs backwards: first the engine, then the scope, then the store. Code that
      // calls prefs() while the engine is being torn down still gets this run's store.
      Engine e;
      EngineSetupOptions setup;
      setup.scenesFolder = options_.scenesFolder;
      setup.openAnalytics = false;  // events stay in memory, where expectations read them
      setup.seedWhenUnset = 1;      // runs repeat exactly
      // The error is kept rather than ending the run here, so a scenario that never loads a scene
      // can still be played.
      sourceError_ = setUpEngine(e, settings, setup);  // reported by the first load
      PrefsStore& prefs = *store;
      prefs_ = &prefs;
      e_ = &e;
      // The caller's hook runs before those registered with the verbs, and both run before the
      // first command.
      if (options_.prepare) options_.prepare(e, prefs);
      if (options_.verbs)
        for (const ScenarioVerbs::Prepare& p : options_.verbs->prepares()) p(e, prefs);
      execute(r);
      // The analytics log outlives this engine, so it must not keep a clock that reads from it.
      AnalyticsLog::instance().setClock({});
      e_ = nullptr;
      prefs_ = nullptr;
    }
    settings = before;
    return r;
  }

 private:
  // seen is the index of the first entry not yet traced, and the caller keeps it between commands:
  // after a clear, a seen of 12 against 3 entries starts again at 0. The caller must have checked
  // that options_.trace is set.
  void traceLog(size_t& seen) {
    const auto& entries = Log::entries();
    if (seen > entries.size()) seen = 0;  // the log was cleared
    for (; seen < entries.size(); ++seen) {
      const LogEntry& l = entries[seen];
      const char* level = l.level == LogLevel::Error     ? "error"
                          : l.level == LogLevel::Warning ? "warning"
                                                         : "log";
      options_.trace("      " + std::string(level) + ": " + shortened(l.text, kShown));
    }
  }

  void execute(ScenarioResult& r) {
    // Starting at the current end leaves out what the setup logged, so the trace shows only what
    // the commands caused.
    size_t seen = Log::entries().size();
    for (const ScenarioCommand& c : script_.commands) {
      // Recorded before it runs, so a command that fails is also in the report's list.
      ran_.push_back(&c);
      current_ = &c;
      std::optional<Miss> miss;
      if (options_.trace)
        options_.trace(script_.file + ":" + std::to_string(c.line) + ": " +
                       shortened(c.text, kShown));
      const ScenarioVerbs::Verb* game = gameVerb(c);
      try {
        // A game verb with a check is an expectation and counts towards passed; one without is an
        // action, and fails only by throwing.
        if (game && game->check) {
          miss = game->check(*this);
          if (!miss) ++r.passed;
          if (options_.trace) options_.trace(miss ? "      -> does not hold" : "      -> holds");
        } else if (game) {
          game->run(*this);
        } else if (c.isExpectation()) {
          miss = expect(c);
          if (!miss) ++r.passed;
          if (options_.trace) options_.trace(miss ? "      -> does not hold" : "      -> holds");
        } else {
          command(c);
        }
        // A command that throws skips this. Its warnings and errors can still show up in the
        // report, through the log excerpt that fail() adds.
        if (options_.trace) traceLog(seen);
      } catch (const ScenarioFault& f) {
        return fail(r, c, "command failed", f.what(), nullptr);
      } catch (const std::exception& x) {
        // Data faults (a scene that does not load, a value of the wrong type) and numbers out
        // of range all end the run at this line.
        return fail(r, c, "command failed", x.what(), nullptr);
      }
      if (miss) return fail(r, c, "expectation failed", "", &*miss);
    }
  }

  // Builds the whole report. With a miss it prints the expected and actual values and ignores
  // reason; with a null miss it prints reason.
  void fail(ScenarioResult& r, const ScenarioCommand& c, const char* what,
            const std::string& reason, const Miss* miss) {
    r.failed = true;
    std::string s = script_.file + ": commands run:\n";
    for (const ScenarioCommand* x : ran_)
      s += "  " + std::to_string(x->line) + ": " + shortened(x->text, kShown) + "\n";
    s += script_.file + ":" + std::to_string(c.line) + ": " + what + ": " +
         shortened(c.text, kShown) + "\n";
    if (miss) {
      s += "  expected: " + shortened(miss->expected, kShown) + "\n";
      s += "  actual:   " + shortened(miss->actual, kShown) + "\n";
    } else {
      s += "  " + shortened(reason, kShown) + "\n";
    }
    // The last warnings and errors usually say why.
    std::vector<const LogEntry*> recent;
    // Relies on LogLevel values rising with severity.
    for (const LogEntry& l : Log::entries())
      if (l.level >= LogLevel::Warning) recent.push_back(&l);
    if (!recent.empty()) {
      s += "  last warnings and errors in the log:\n";
      // Shows at most the last ten: 14 entries start at index 4. The size test comes first because
      // the subtraction is unsigned and would wrap with fewer than ten.
      for (size_t i = recent.size() > 10 ? recent.size() - 10 : 0; i < recent.size(); ++i)
        s += std::string("    [") + (recent[i]->level == LogLevel::Error ? "error" : "warning") +
             "] " + shortened(recent[i]->text, kShown) + "\n";
    }
    r.report = s;
  }

  // Built-in names give null before the game's table is searched, so a game verb cannot take the
  // place of a built-in one.
  const ScenarioVerbs::Verb* gameVerb(const ScenarioCommand& c) const {
    if (!options_.verbs || ScenarioScript::isBuiltIn(c.verb)) return nullptr;
    return options_.verbs->find(c.verb);
  }

  DataView jsonOf(const ScenarioCommand& c) const {
    // The file and line go in as the source name, so a fault in the value can point at the script.
    return DataView::parse(c.json, script_.file + ":" + std::to_string(c.line));
  }

  // The frame length a command asks for (default: the fixed step), which the clocks must take
  // whole: a longer frame would be cut to "time.maxDelta" and run less time than written.
  float frameDelta(const ScenarioCommand& c, size_t i) const {
    // i is the position of the optional frame length: in "frames 30 0.02" it is 1. A length equal
    // to the cap is accepted.
    const float dt = c.args.size() > i ? floatArg(c.args[i]) : e_->time().fixedDelta();
    const float cap = e_->time().maxDelta();
    if (dt > cap)
      throw ScenarioFault("a frame of " + seconds(dt) +
                          " is longer than the longest frame the clocks take (time.maxDelta, " +
                          seconds(cap) + "); raise it first: settings time.maxDelta=" + number(dt));
    return dt;
  }

  // The eng:: is needed: inside this class the bare name finds this member and hides the free
  // function.
  void applyEngineSettings() { eng::applyEngineSettings(*e_, Settings::instance()); }

  // Arguments are indexed without a size check here, so the parser must already have ensured their
  // number for each verb.
  void command(const ScenarioCommand& c) {
    const std::string& v = c.verb;
    const auto& a = c.args;
    if (v == "settings") {
      // The pairs are stored in order and the engine is updated once after the last; a refused
      // pair ends the run before that update.
      for (const std::string& kv : a)
        if (!Settings::instance().applyOverride(kv))
          throw ScenarioFault("setting " + kv +
                              " was refused: " + Settings::instance().errors().back());
      applyEngineSettings();
    } else if (v == "seed") {
      random().seed(static_cast<uint64_t>(wholeArg(a[0])));
    } else if (v == "load") {
      if (!sourceError_.empty()) throw ScenarioFault("no scenes: " + sourceError_);
      e_->loadSceneNow(a[0]);
    } else if (v == "frames") {
      e_->advance(intArg(a[0]), frameDelta(c, 1));
    } else if (v == "seconds") {
      const float dt = frameDelta(c, 1);
      // Written as a negation so that NaN is refused too; it also keeps a zero out of the division
      // below.
      if (!(dt > 0)) throw ScenarioFault("the frame length must be above 0");
      // Whole frames until the time has passed; a hair under a whole frame counts as one. The
      // count is of the frame length as written, not as a float holds it.
      const double written = a.size() > 1 ? numberArg(a[1]) : dt;
      // For example, 1 s in frames of 0.3 is 3.3333, which rounds up to 4 frames, while 2 s in
      // frames of 0.02 stays at 100 even if the division lands slightly above it. A time of 0
      // gives no frames.
      const double frames = std::ceil(numberArg(a[0]) / written - 1e-4);
      // Compared while still a double, because converting a double that is out of range for int is
      // undefined.
      if (frames > static_cast<double>(kMaxScenarioFrames))
        throw ScenarioFault(a[0] + " s in frames of " + seconds(dt) + " is " +
                            std::to_string(static_cast<long long>(frames)) +
                            " frames; one command runs at most " +
                            std::to_string(kMaxScenarioFrames));
      e_->advance(frames > 0 ? static_cast<int>(frames) : 0, dt);
    } else if (v == "press") {
      auto* b = object(a[0]).getComponent<Button>();
      if (!b) throw ScenarioFault("no Button on " + a[0]);
      if (!b->click())
        throw ScenarioFault("the button " + a[0] +
                            " did not take the press (inactive, disabled or not interactable)");
    } else if (v == "call") {
      call(c);
    } else if (v == "set") {
      SceneObject& o = object(a[0]);
      LiveContext ctx(*e_, &o);
      writeField(o, a[1], jsonOf(c), &ctx);
    } else if (v == "move") {
      object(a[0]).transform().setPosition({floatArg(a[1]), floatArg(a[2]), floatArg(a[3])});
    } else if (v == "active") {
      object(a[0]).setActive(a[1] == "true");
    } else if (v == "pref-set") {
      // The returned flag is not looked at: a store that only works in memory still holds the
      // value, and reads are served from there.
      if (a[0] == "int") prefs_->setInt(a[1], intArg(a[2]));
      if (a[0] == "float") prefs_->setFloat(a[1], floatArg(a[2]));
      if (a[0] == "string") prefs_->setString(a[1], a[2]);
    } else if (v == "timescale") {
      e_->time().setTimeScale(floatArg(a[0]));
    } else if (v == "tolerance") {
      // Stays in force for the later expectations of this run, or until the next "tolerance".
      tolerance_ = numberArg(a[0]);
    } else if (v == "axis") {
      e_->system<Input>().setAxis(a[0], floatArg(a[1]));
    } else if (v == "key") {
      if (a[1] != "down" && a[1] != "up") throw ScenarioFault("a key goes down or up: " + a[1]);
      e_->system<Input>().setKey(a[0], a[1] == "down");
    } else if (v == "touch") {
      Input& in = e_->system<Input>();
      const int id = intArg(a[1]);
      // Both coordinates must be there: "begin 1 5" has three arguments, so it ends in the fault
      // below. "end" needs only the id.
      const bool at = a.size() > 3;
      const Vec2 pos = at ? Vec2(floatArg(a[2]), floatArg(a[3])) : Vec2(0);
      if (a[0] == "begin" && at) {
        in.beginTouch(id, pos);
      } else if (a[0] == "move" && at) {
        in.moveTouch(id, pos);
      } else if (a[0] == "end") {
        in.endTouch(id);
      } else {
        throw ScenarioFault("touch begin|move ID X Y, or touch end ID");
      }
    } else if (v == "tilt") {
      e_->system<Input>().setAcceleration({floatArg(a[0]), floatArg(a[1]), floatArg(a[2])});
    } else if (v == "show") {
      // Reads the field even when nobody listens, so a bad path fails the same either way.
      const std::string value = readField(object(a[0]), a[1]);
      trace(a[0] + " " + a[1] + " = " + value);
    }
  }

  // "call /Path [Component.]Op [arg]": read as a binding, so the operation and its argument are
  // checked exactly as scene data checks them.
  void call(const ScenarioCommand& c) {
    const std::string& what = c.args[1];
    const size_t dot = what.find('.');
    // Only the first dot splits the name. "call /Car Horn.Play 5" becomes a binding with target
    // "/Car", component "Horn", op "Play" and arg 5; without a dot the component is left out.
    std::string binding = "{\"target\":" + jsonString(c.args[0]);
    if (dot != std::string::npos) binding += ",\"component\":" + jsonString(what.substr(0, dot));
    binding += ",\"op\":" + jsonString(dot == std::string::npos ? what : what.substr(dot + 1));
    // The argument is JSON already, so it goes in unquoted; when there is none the key is left out
    // altogether.
    if (!c.json.empty()) binding += ",\"arg\":" + c.json;
    binding += "}";
    OpBinding b;
    LiveContext ctx(*e_, nullptr);
    opBindingType().read(DataView::parse(binding, script_.file + ":" + std::to_string(c.line)), &b,
                         &ctx);
    if (!b.invoke()) throw ScenarioFault("nothing on " + c.args[0] + " received " + what);
  }

  // Returns nothing when the expectation holds and a miss when it does not. An object that is not
  // there is a miss here, whereas command() throws for it; a fault while reading a field still
  // throws.
  std::optional<Miss> expect(const ScenarioCommand& c) {
    const std::string& v = c.verb;
    const auto& a = c.args;
    auto check = [](bool ok, std::string expected, std::string actual) -> std::optional<Miss> {
      if (ok) return std::nullopt;
      return Miss{std::move(expected), std::move(actual)};
    };
    if (v == "expect exists") {
      return check(findObject(*e_, a[0], nullptr), "an object at " + a[0], "none");
    }
    if (v == "expect missing") {
      SceneObject* o = findObject(*e_, a[0], nullptr);
      return check(!o, "no object at " + a[0], o ? "an object (" + o->path() + ")" : "");
    }
    if (v == "expect log")
      return check(Log::contains(a[0]), "a log line containing " + jsonString(a[0]), "none");
    if (v == "expect no-log") {
      for (const LogEntry& l : Log::entries())
        if (l.text.find(a[0]) != std::string::npos)
          return Miss{"no log line containing " + jsonString(a[0]), jsonString(l.text)};
      return std::nullopt;
    }
    if (v == "expect event") {
      std::string seen;
      for (const AnalyticsEvent& ev : AnalyticsLog::instance().events())
        seen += (seen.empty() ? "" : ", ") + jsonString(ev.name);
      return check(AnalyticsLog::instance().contains(a[0]), "event " + jsonString(a[0]),
                   seen.empty() ? "no events" : "events " + seen);
    }
    if (v == "expect pref") {
      if (a[0] == "int") {
        // An absent key, or one holding another type, reads as 0, so expecting 0 also holds for a
        // key that was never written. The same goes for the float and string forms with their own
        // defaults.
        const int got = prefs_->getInt(a[1]);
        return check(got == intArg(a[2]), a[2], std::to_string(got));
      }
      if (a[0] == "float") {
        const float got = prefs_->getFloat(a[1]);
        // sameValue() takes texts, so the float is turned into text before it is compared within
        // the tolerance.
        const std::string text = floatType().toText(&got);
        return check(sameValue(text, a[2], tolerance_), a[2], text);
      }
      const std::string got = prefs_->getString(a[1]);
      return check(got == a[2], jsonString(a[2]), jsonString(got));
    }
    // Must come before the object lookup below, since a[0] is a scene name here and not a path.
    if (v == "expect load-fails") return loadFails(a[0], a.size() > 1 ? a[1] : std::string());
    SceneObject* o = findObject(*e_, a[0], nullptr);
    if (!o)
      return Miss{v == "expect active" ? a[1] : "an object at " + a[0], "no object at " + a[0]};
    if (v == "expect active") {
      const bool want = a[1] == "true";
      // Tests the effective state: an object whose own flag is set counts as false under an
      // inactive parent, and the note in the actual value tells the two cases apart.
      return check(o->activeInHierarchy() == want, a[1],
                   std::string(o->activeInHierarchy() ? "true" : "false") +
                       (o->activeSelf() != o->activeInHierarchy()
                            ? " (its own flag is set; a parent is inactive)"
                            : ""));
    }
    if (v == "expect text") {
      auto* t = o->getComponent<Text>();
      if (!t) return Miss{jsonString(a[1]), "no Text on " + a[0]};
      return check(t->text == a[1], jsonString(a[1]), jsonString(t->text));
    }
    // expect field
    const std::string actual = readField(*o, a[1]);
    // Reached by a verb that matched nothing above. The field's text is compared with the JSON as
    // written in the script, within the tolerance.
    return check(sameValue(actual, c.json, tolerance_), c.json, actual);
  }

  // Holds when the scene's data is refused (and its fault mentions `mentions`); the scene that
  // was running stays as it was, which later lines can check. A name outside the build list is
  // a fault of the scenario, not a refusal to expect.
  std::optional<Miss> loadFails(const std::string& name, const std::string& mentions) {
    if (!sourceError_.empty() || !e_->sceneSource())
      throw ScenarioFault("no scenes: " + sourceError_);
    if (e_->sceneSource()->buildIndexOf(name) < 0)
      throw ScenarioFault("no scene " + name + " in the build list");
    const std::string expected =
        "the load of " + name + " refused" +
        (mentions.empty() ? std::string() : ", mentioning " + jsonString(mentions));
    try {
      // Only a DataError counts as a refusal; another exception passes through to execute() and is
      // reported as a failed command.
      e_->loadSceneNow(name);
    } catch (const DataError& err) {
      const std::string why = err.what();
      trace("refused: " + why);
      // With no text to mention, find() matches at position 0, so a refusal for whatever reason
      // holds.
      if (why.find(mentions) == std::string::npos) return Miss{expected, "refused: " + why};
      return std::nullopt;
    }
    return Miss{expected, name + " loaded"};
  }

  const ScenarioOptions& options_;
  const ScenarioScript& script_;
  const ScenarioCommand* current_ = nullptr;
  Engine* e_ = nullptr;
  PrefsStore* prefs_ = nullptr;
  std::string sourceError_;
  std::vector<const ScenarioCommand*> ran_;
  double tolerance_ = 1e-4;
};

}  // namespace

ScenarioResult ScenarioRunner::run(const ScenarioScript& script) {
  // Each run gets a new Run object, so the tolerance and the list of commands run start afresh.
  return Run(options_, script).go();
}

ScenarioResult ScenarioRunner::runFile(const std::string& path) {
  // Only a script that does not parse should land in the handler, where it becomes a failed result
  // like that of a failed run; execute() has already turned the faults of its commands into a
  // report.
  try {
    return run(ScenarioScript::parseFile(path, options_.verbs));
  } catch (const ScenarioError& err) {
    ScenarioResult r;
    r.failed = true;
    r.report = std::string(err.what()) + "\n";
    return r;
  }
}

}  // namespace eng
