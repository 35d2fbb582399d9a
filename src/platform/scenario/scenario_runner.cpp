#include "platform/scenario/scenario_runner.h"

#include <stdlib.h>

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
#include "platform/settings/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace eng {

namespace {

// An expectation that did not hold.
struct Miss {
  std::string expected, actual;
};

SceneObject* findObject(Engine& e, const std::string& path, SceneObject* self) {
  if (path.starts_with("/")) return e.findPath(path);
  if (path.starts_with("#")) {
    const size_t slash = path.find('/');
    SceneObject* t = e.findTemplate(path.substr(1, slash == std::string::npos ? slash : slash - 1));
    return t && slash != std::string::npos ? t->findChild(path.substr(slash + 1)) : t;
  }
  if (self && (path == "." || path == ".." || path.starts_with("./") || path.starts_with("../")))
    return self->findChild(path);
  return nullptr;
}

// References in values a scenario sets or passes resolve in the running scenes.
class LiveContext final : public LoadContext {
 public:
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

std::string jsonString(const std::string& s) {
  return stringType().toText(&s);
}

// A folder of its own for a run's saved data, removed when the run ends.
class RunFolder {
 public:
  RunFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "drive-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~RunFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class Run {
 public:
  Run(const ScenarioOptions& o, const ScenarioScript& s) : options_(o), script_(s) {}

  ScenarioResult go() {
    ScenarioResult r;
    Settings& settings = Settings::instance();
    const Settings before = settings;
    Log::clear();
    AnalyticsLog::instance().clear();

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
      Engine e;
      EngineSetupOptions setup;
      setup.scenesFolder = options_.scenesFolder;
      setup.openAnalytics = false;  // events stay in memory, where expectations read them
      setup.seedWhenUnset = 1;      // runs repeat exactly
      sourceError_ = setUpEngine(e, settings, setup);  // reported by the first load
      PrefsStore& prefs = *store;
      prefs_ = &prefs;
      e_ = &e;
      if (options_.prepare) options_.prepare(e, prefs);
      execute(r);
      AnalyticsLog::instance().setClock({});
      e_ = nullptr;
      prefs_ = nullptr;
    }
    settings = before;
    return r;
  }

 private:
  void traceLog(size_t& seen) {
    const auto& entries = Log::entries();
    if (seen > entries.size()) seen = 0;  // the log was cleared
    for (; seen < entries.size(); ++seen) {
      const LogEntry& l = entries[seen];
      const char* level = l.level == LogLevel::Error     ? "error"
                          : l.level == LogLevel::Warning ? "warning"
                                                         : "log";
      options_.trace("      " + std::string(level) + ": " + l.text);
    }
  }

  void execute(ScenarioResult& r) {
    size_t seen = Log::entries().size();
    for (const ScenarioCommand& c : script_.commands) {
      ran_.push_back(&c);
      std::optional<Miss> miss;
      if (options_.trace)
        options_.trace(script_.file + ":" + std::to_string(c.line) + ": " + c.text);
      try {
        if (c.isExpectation()) {
          miss = expect(c);
          if (!miss) ++r.passed;
          if (options_.trace) options_.trace(miss ? "      -> does not hold" : "      -> holds");
        } else {
          command(c);
        }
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

  void fail(ScenarioResult& r, const ScenarioCommand& c, const char* what,
            const std::string& reason, const Miss* miss) {
    r.failed = true;
    std::string s = script_.file + ": commands run:\n";
    for (const ScenarioCommand* x : ran_)
      s += "  " + std::to_string(x->line) + ": " + x->text + "\n";
    s += script_.file + ":" + std::to_string(c.line) + ": " + what + ": " + c.text + "\n";
    if (miss) {
      s += "  expected: " + miss->expected + "\n";
      s += "  actual:   " + miss->actual + "\n";
    } else {
      s += "  " + reason + "\n";
    }
    // The last warnings and errors usually say why.
    std::vector<const LogEntry*> recent;
    for (const LogEntry& l : Log::entries())
      if (l.level >= LogLevel::Warning) recent.push_back(&l);
    if (!recent.empty()) {
      s += "  last warnings and errors in the log:\n";
      for (size_t i = recent.size() > 10 ? recent.size() - 10 : 0; i < recent.size(); ++i)
        s += std::string("    [") + (recent[i]->level == LogLevel::Error ? "error" : "warning") +
             "] " + recent[i]->text + "\n";
    }
    r.report = s;
  }

  SceneObject& object(const std::string& path) {
    SceneObject* o = findObject(*e_, path, nullptr);
    if (!o) throw ScenarioFault("no object at " + path);
    return *o;
  }

  DataView jsonOf(const ScenarioCommand& c) const {
    return DataView::parse(c.json, script_.file + ":" + std::to_string(c.line));
  }

  float frameDelta(const ScenarioCommand& c, size_t i) const {
    return c.args.size() > i ? std::stof(c.args[i]) : e_->time().fixedDelta();
  }

  void applyEngineSettings() { eng::applyEngineSettings(*e_, Settings::instance()); }

  void command(const ScenarioCommand& c) {
    const std::string& v = c.verb;
    const auto& a = c.args;
    if (v == "settings") {
      for (const std::string& kv : a)
        if (!Settings::instance().applyOverride(kv))
          throw ScenarioFault("setting " + kv +
                              " was refused: " + Settings::instance().errors().back());
      applyEngineSettings();
    } else if (v == "seed") {
      random().seed(std::stoull(a[0]));
    } else if (v == "load") {
      if (!sourceError_.empty()) throw ScenarioFault("no scenes: " + sourceError_);
      e_->loadSceneNow(a[0]);
    } else if (v == "frames") {
      const int n = std::stoi(a[0]);
      if (n < 0) throw ScenarioFault("a negative number of frames");
      e_->advance(n, frameDelta(c, 1));
    } else if (v == "seconds") {
      const float dt = frameDelta(c, 1);
      if (!(dt > 0)) throw ScenarioFault("the frame length must be above 0");
      e_->advanceSeconds(std::stof(a[0]), dt);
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
      object(a[0]).transform().setPosition({std::stof(a[1]), std::stof(a[2]), std::stof(a[3])});
    } else if (v == "active") {
      object(a[0]).setActive(a[1] == "true");
    } else if (v == "pref-set") {
      if (a[0] == "int") prefs_->setInt(a[1], std::stoi(a[2]));
      if (a[0] == "float") prefs_->setFloat(a[1], std::stof(a[2]));
      if (a[0] == "string") prefs_->setString(a[1], a[2]);
    } else if (v == "timescale") {
      e_->time().setTimeScale(std::stof(a[0]));
    } else if (v == "tolerance") {
      tolerance_ = std::stod(a[0]);
    } else if (v == "axis") {
      e_->system<Input>().setAxis(a[0], std::stof(a[1]));
    } else if (v == "key") {
      if (a[1] != "down" && a[1] != "up") throw ScenarioFault("a key goes down or up: " + a[1]);
      e_->system<Input>().setKey(a[0], a[1] == "down");
    } else if (v == "touch") {
      Input& in = e_->system<Input>();
      const int id = std::stoi(a[1]);
      const bool at = a.size() > 3;
      const Vec2 pos = at ? Vec2(std::stof(a[2]), std::stof(a[3])) : Vec2(0);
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
      e_->system<Input>().setAcceleration({std::stof(a[0]), std::stof(a[1]), std::stof(a[2])});
    } else if (v == "show") {
      // Reads the field even when nobody listens, so a bad path fails the same either way.
      const std::string value = readField(object(a[0]), a[1]);
      if (options_.trace) options_.trace("      " + a[0] + " " + a[1] + " = " + value);
    }
  }

  // "call /Path [Component.]Op [arg]": read as a binding, so the operation and its argument are
  // checked exactly as scene data checks them.
  void call(const ScenarioCommand& c) {
    const std::string& what = c.args[1];
    const size_t dot = what.find('.');
    std::string binding = "{\"target\":" + jsonString(c.args[0]);
    if (dot != std::string::npos) binding += ",\"component\":" + jsonString(what.substr(0, dot));
    binding += ",\"op\":" + jsonString(dot == std::string::npos ? what : what.substr(dot + 1));
    if (!c.json.empty()) binding += ",\"arg\":" + c.json;
    binding += "}";
    OpBinding b;
    LiveContext ctx(*e_, nullptr);
    opBindingType().read(DataView::parse(binding, script_.file + ":" + std::to_string(c.line)), &b,
                         &ctx);
    if (!b.invoke()) throw ScenarioFault("nothing on " + c.args[0] + " received " + what);
  }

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
        const int got = prefs_->getInt(a[1]);
        return check(got == std::stoi(a[2]), a[2], std::to_string(got));
      }
      if (a[0] == "float") {
        const float got = prefs_->getFloat(a[1]);
        const std::string text = floatType().toText(&got);
        return check(sameValue(text, a[2], tolerance_), a[2], text);
      }
      const std::string got = prefs_->getString(a[1]);
      return check(got == a[2], jsonString(a[2]), jsonString(got));
    }
    SceneObject* o = findObject(*e_, a[0], nullptr);
    if (!o)
      return Miss{v == "expect active" ? a[1] : "an object at " + a[0], "no object at " + a[0]};
    if (v == "expect active") {
      const bool want = a[1] == "true";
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
    return check(sameValue(actual, c.json, tolerance_), c.json, actual);
  }

  const ScenarioOptions& options_;
  const ScenarioScript& script_;
  Engine* e_ = nullptr;
  PrefsStore* prefs_ = nullptr;
  std::string sourceError_;
  std::vector<const ScenarioCommand*> ran_;
  double tolerance_ = 1e-4;
};

}  // namespace

ScenarioResult ScenarioRunner::run(const ScenarioScript& script) {
  return Run(options_, script).go();
}

ScenarioResult ScenarioRunner::runFile(const std::string& path) {
  try {
    return run(ScenarioScript::parseFile(path));
  } catch (const ScenarioError& err) {
    ScenarioResult r;
    r.failed = true;
    r.report = std::string(err.what()) + "\n";
    return r;
  }
}

}  // namespace eng
