#include "platform/scenario/scenario_runner.h"
#include "platform/files/temp_folder.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "platform/analytics/analytics_log.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/tally.h"
#include "platform/engine_setup.h"
#include "platform/prefs/prefs_service.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scenario/scenario_values.h"
#include "platform/scenario/scenario_verbs.h"
#include "platform/settings/settings.h"

namespace eng {

namespace {

using Miss = ScenarioMiss;

// Values in a report are cut to this: enough to recognise them, never a flood.
constexpr size_t kShown = 300;

class Run final : public ScenarioContext {
 public:
  // Only references are kept, and ran_ and current_ point into the script's commands, so options
  // and script must outlive the run and stay unchanged during it.
  Run(const ScenarioOptions& o, const ScenarioScript& s) : options_(o), script_(s) {}

  Engine& engine() override { return *e_; }
  PrefsStore& prefs() override { return *prefs_; }
  const ScenarioCommand& command() const override { return *current_; }
  SceneObject& object(const std::string& path) override {
    SceneObject* o = findScenarioObject(*e_, path);
    if (!o) throw ScenarioFault("no object at " + path);
    return *o;
  }
  double tolerance() const override { return tolerance_; }
  void setTolerance(double t) override { tolerance_ = t; }
  std::string where() const override { return script_.file + ":" + std::to_string(current_->line); }
  const std::string& scenesFault() const override { return sourceError_; }
  void trace(const std::string& line) override {
    if (options_.trace) options_.trace("      " + shortened(line, kShown));
  }
  const ScenarioMark& mark(const std::string& name) const override {
    auto it = marks_.find(name);
    // The parser lets `since` name only marks set above; the start is always there.
    return it != marks_.end() ? it->second : marks_.at("");
  }
  void setMark(const std::string& name, ScenarioMark m) override { marks_[name] = std::move(m); }
  std::optional<Miss> check(const ScenarioCommand& expectation) override {
    const ScenarioVerbs::Verb* verb = verbs().find(expectation.verb);
    if (!verb || !verb->check)
      throw ScenarioFault("\"" + expectation.verb + "\" is no expectation");
    const ScenarioCommand* outer = current_;
    current_ = &expectation;
    struct Restore {
      const ScenarioCommand*& at;
      const ScenarioCommand* was;
      ~Restore() { at = was; }
    } restore{current_, outer};
    return verb->check(*this);
  }

  ScenarioResult go() {
    ScenarioResult r;
    Settings& settings = Settings::instance();
    const Settings before = settings;
    Log::clear();
    AnalyticsLog::instance().clear();
    // Messages and signals are counted for the run only; outside a run nobody pays for it.
    Tally::start();
    marks_[""] = ScenarioMark{0, Log::written(), {}};

    std::optional<TempFolder> folder;
    if (settings.getString("dataFolder") == Settings::perUserDataFolder()) {
      folder.emplace("drive");
      if (folder->path().empty()) {
        Tally::stop();
        r.failed = true;
        r.report = script_.file + ": no temporary folder could be made for the run's saved data\n";
        return r;
      }
      settings.set("dataFolder", folder->path());
    }
    // A headless run never starts the desktop's browser: the addresses are recorded.
    settings.set("browser.recordOnly", true);
    // Nor does it reach the network, whose answers come at any frame: a script that wants it
    // says `settings net.offline=false`; a web stand-in still answers.
    settings.set("net.offline", true);
    {
      // The run's own store, installed for the game; it outlives the engine.
      const std::unique_ptr<PrefsStore> store = openPrefs(settings);
      const PrefsScope useStore(*store);
      // Traced from before the engine seeds the source: the seed restarts the draws' count.
      if (options_.traceRandom) random().setTrace([this](const RandomDraw& d) { traceDraw(d); });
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
      if (options_.verbs)
        for (const ScenarioVerbs::Prepare& p : options_.verbs->prepares()) p(e, prefs);
      execute(r);
      if (options_.finish) options_.finish(e, prefs);
      AnalyticsLog::instance().setClock({});
      random().setTrace({});
      e_ = nullptr;
      prefs_ = nullptr;
    }
    settings = before;
    Tally::stop();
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

  void traceDraw(const RandomDraw& d) {
    char range[96];
    if (d.whole) {
      std::snprintf(range, sizeof range, "range(%.0f, %.0f) -> %.0f", d.min, d.max, d.result);
    } else {
      std::snprintf(range, sizeof range, "range(%.9g, %.9g) -> %.9g", d.min, d.max, d.result);
    }
    const std::string at = script_.file + ":" + (current_ ? std::to_string(current_->line) : "0");
    const std::string frame = e_ ? " frame " + std::to_string(e_->time().frameCount()) : "";
    options_.traceRandom(at + frame + ": draw " + std::to_string(d.number) + " " + range);
  }

  void execute(ScenarioResult& r) {
    size_t seen = Log::entries().size();
    for (const ScenarioCommand& c : script_.commands) {
      ran_.push_back(&c);
      current_ = &c;
      std::optional<Miss> miss;
      if (options_.trace)
        options_.trace(script_.file + ":" + std::to_string(c.line) + ": " +
                       shortened(c.text, kShown));
      const ScenarioVerbs::Verb* verb = verbs().find(c.verb);
      try {
        if (!verb) throw ScenarioFault("unknown command \"" + c.verb + "\"");
        if (verb->check) {
          miss = verb->check(*this);
          if (!miss) ++r.passed;
          if (options_.trace) options_.trace(miss ? "      -> does not hold" : "      -> holds");
        } else {
          verb->run(*this);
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

  const ScenarioVerbs& verbs() const {
    return options_.verbs ? *options_.verbs : ScenarioVerbs::builtIns();
  }

  const ScenarioOptions& options_;
  const ScenarioScript& script_;
  const ScenarioCommand* current_ = nullptr;
  Engine* e_ = nullptr;
  PrefsStore* prefs_ = nullptr;
  std::string sourceError_;
  std::vector<const ScenarioCommand*> ran_;
  std::map<std::string, ScenarioMark, std::less<>> marks_;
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
