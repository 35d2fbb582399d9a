// The scenario verbs every table starts with (docs/scenarios.md): one function each, and one
// line each in addBuiltIns at the end.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/analytics/analytics_log.h"
#include "platform/core/data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/op_binding.h"
#include "platform/core/random.h"
#include "platform/core/tally.h"
#include "platform/engine_setup.h"
#include "platform/input/input.h"
#include "platform/input/input_bindings.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scenario/scenario_compare.h"
#include "platform/scenario/scenario_values.h"
#include "platform/scenario/scenario_verbs.h"
#include "platform/settings/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_pointer.h"

namespace eng {

SceneObject* findScenarioObject(Engine& e, const std::string& path, SceneObject* self) {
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

namespace {

using Kind = ArgSpec::Kind;
using A = ArgSpec;
using Miss = ScenarioMiss;
using Context = ScenarioContext;

// Numbers the parser has already checked (finite, in range), so these cannot fail.
double numberArg(const std::string& s) {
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

std::string number(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", d);
  return buf;
}
std::string seconds(double s) {
  return number(s) + " s";
}

std::string jsonString(const std::string& s) {
  return stringType().toText(&s);
}

const std::vector<std::string>& args(Context& c) {
  return c.command().args;
}

std::optional<Miss> check(bool ok, std::string expected, std::string actual) {
  if (ok) return std::nullopt;
  return Miss{std::move(expected), std::move(actual)};
}

// References in values a scenario sets or passes resolve in the running scenes.
class LiveContext final : public LoadContext {
 public:
  LiveContext(Engine& e, SceneObject* self) : e_(e), self_(self) {}
  SceneObject* resolveObject(const DataView& at, const std::string& ref) override {
    SceneObject* o = findScenarioObject(e_, ref, self_);
    if (!o) at.fail("no object at \"" + ref + "\"");
    return o;
  }

 private:
  Engine& e_;
  SceneObject* self_;
};

DataView jsonOf(Context& c) {
  return DataView::parse(c.command().json, c.where());
}

// The frame length the command's argument `i` asks for (default: the fixed step), which the
// clocks must take whole: a longer frame would be cut to "time.maxDelta" and run less time than
// written.
float frameDelta(Context& c, size_t i) {
  const auto& a = args(c);
  Engine& e = c.engine();
  const float dt = a.size() > i ? floatArg(a[i]) : e.time().fixedDelta();
  const float cap = e.time().maxDelta();
  if (dt > cap)
    throw ScenarioFault("a frame of " + seconds(dt) +
                        " is longer than the longest frame the clocks take (time.maxDelta, " +
                        seconds(cap) + "); raise it first: settings time.maxDelta=" + number(dt));
  return dt;
}

// ---- commands ----

void settings(Context& c) {
  for (const std::string& kv : args(c))
    if (!Settings::instance().applyOverride(kv))
      throw ScenarioFault("setting " + kv +
                          " was refused: " + Settings::instance().errors().back());
  applyEngineSettings(c.engine(), Settings::instance());
}

void seed(Context& c) {
  random().seed(static_cast<uint64_t>(wholeArg(args(c)[0])));
}

void load(Context& c) {
  if (!c.scenesFault().empty()) throw ScenarioFault("no scenes: " + c.scenesFault());
  c.engine().loadSceneNow(args(c)[0]);
}

void frames(Context& c) {
  c.engine().advance(intArg(args(c)[0]), frameDelta(c, 1));
}

void secondsCommand(Context& c) {
  const auto& a = args(c);
  const float dt = frameDelta(c, 1);
  if (!(dt > 0)) throw ScenarioFault("the frame length must be above 0");
  // Whole frames until the time has passed; a hair under a whole frame counts as one. The count
  // is of the frame length as written, not as a float holds it.
  const double written = a.size() > 1 ? numberArg(a[1]) : dt;
  const double count = std::ceil(numberArg(a[0]) / written - 1e-4);
  if (count > static_cast<double>(kMaxScenarioFrames))
    throw ScenarioFault(a[0] + " s in frames of " + seconds(dt) + " is " +
                        std::to_string(static_cast<long long>(count)) +
                        " frames; one command runs at most " + std::to_string(kMaxScenarioFrames));
  c.engine().advance(count > 0 ? static_cast<int>(count) : 0, dt);
}

void press(Context& c) {
  const std::string& path = args(c)[0];
  auto* b = c.object(path).getComponent<Button>();
  if (!b) throw ScenarioFault("no Button on " + path);
  if (!b->click())
    throw ScenarioFault("the button " + path +
                        " did not take the press (inactive, disabled or not interactable)");
}

// "call /Path [Component.]Op [arg]": read as a binding, so the operation and its argument are
// checked exactly as scene data checks them.
void call(Context& c) {
  const auto& a = args(c);
  const std::string& what = a[1];
  const size_t dot = what.find('.');
  std::string binding = "{\"target\":" + jsonString(a[0]);
  if (dot != std::string::npos) binding += ",\"component\":" + jsonString(what.substr(0, dot));
  binding += ",\"op\":" + jsonString(dot == std::string::npos ? what : what.substr(dot + 1));
  if (!c.command().json.empty()) binding += ",\"arg\":" + c.command().json;
  binding += "}";
  OpBinding b;
  LiveContext ctx(c.engine(), nullptr);
  opBindingType().read(DataView::parse(binding, c.where()), &b, &ctx);
  if (!b.invoke()) throw ScenarioFault("nothing on " + a[0] + " received " + what);
}

void set(Context& c) {
  SceneObject& o = c.object(args(c)[0]);
  LiveContext ctx(c.engine(), &o);
  writeField(o, args(c)[1], jsonOf(c), &ctx);
}

void move(Context& c) {
  const auto& a = args(c);
  c.object(a[0]).transform().setPosition({floatArg(a[1]), floatArg(a[2]), floatArg(a[3])});
}

void active(Context& c) {
  c.object(args(c)[0]).setActive(args(c)[1] == "true");
}

void prefSet(Context& c) {
  const auto& a = args(c);
  if (a[0] == "int") c.prefs().setInt(a[1], intArg(a[2]));
  if (a[0] == "float") c.prefs().setFloat(a[1], floatArg(a[2]));
  if (a[0] == "string") c.prefs().setString(a[1], a[2]);
}

// Values of saved keys must suit their type: a 32-bit integer, a finite float.
std::string prefValueFault(const ScenarioCommand& cmd) {
  const auto& a = cmd.args;
  if (a[0] == "int")
    return scenarioNumberFault(a[2], ArgSpec::whole(INT32_MIN, INT32_MAX, "an int key"));
  if (a[0] == "float") return scenarioNumberFault(a[2], ArgSpec::number("a float key"));
  return "";
}

void timescale(Context& c) {
  c.engine().time().setTimeScale(floatArg(args(c)[0]));
}

void tolerance(Context& c) {
  c.setTolerance(numberArg(args(c)[0]));
}

void axis(Context& c) {
  c.engine().system<Input>().setAxis(args(c)[0], floatArg(args(c)[1]));
}

void key(Context& c) {
  const auto& a = args(c);
  if (a[1] != "down" && a[1] != "up") throw ScenarioFault("a key goes down or up: " + a[1]);
  // Through the bindings, as the front end's keys go: a rebound key drives its new action.
  InputBindings& b = c.engine().system<InputBindings>();
  constexpr std::string_view kPad = "pad:";
  if (std::string_view(a[0]).substr(0, kPad.size()) == kPad)
    b.button(a[0].substr(kPad.size()), a[1] == "down");
  else
    b.key(a[0], a[1] == "down");
}

void touch(Context& c) {
  const auto& a = args(c);
  Input& in = c.engine().system<Input>();
  const int id = intArg(a[1]);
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
}

// As a keyboard types: into the field a tap gave the focus, at the end of its text.
void type(Context& c) {
  TextInput* field = c.engine().system<UiPointer>().focused();
  if (!field) throw ScenarioFault("no text field has the focus: tap one first");
  if (!field->interactable) throw ScenarioFault("the text field with the focus takes no typing");
  field->setText(field->text() + args(c)[0]);
}

void tilt(Context& c) {
  const auto& a = args(c);
  c.engine().system<Input>().setAcceleration({floatArg(a[0]), floatArg(a[1]), floatArg(a[2])});
}

void mark(Context& c) {
  ScenarioMark m;
  m.events = AnalyticsLog::instance().events().size();
  m.logLines = Log::written();
  m.counts = Tally::snapshot();
  c.setMark(args(c)[0], std::move(m));
}

void show(Context& c) {
  // Reads the field even when nobody listens, so a bad path fails the same either way.
  const std::string value = readField(c.object(args(c)[0]), args(c)[1]);
  c.trace(args(c)[0] + " " + args(c)[1] + " = " + value);
}

// ---- expectations ----

std::optional<Miss> expectExists(Context& c) {
  const std::string& path = args(c)[0];
  return check(findScenarioObject(c.engine(), path), "an object at " + path, "none");
}

std::optional<Miss> expectMissing(Context& c) {
  const std::string& path = args(c)[0];
  SceneObject* o = findScenarioObject(c.engine(), path);
  return check(!o, "no object at " + path, o ? "an object (" + o->path() + ")" : "");
}

std::optional<Miss> expectLog(Context& c) {
  const std::string& text = args(c)[0];
  return check(Log::contains(text), "a log line containing " + jsonString(text), "none");
}

std::optional<Miss> expectNoLog(Context& c) {
  const std::string& text = args(c)[0];
  for (const LogEntry& l : Log::entries())
    if (l.text.find(text) != std::string::npos)
      return Miss{"no log line containing " + jsonString(text), jsonString(std::string(l.text))};
  return std::nullopt;
}

std::optional<Miss> expectEvent(Context& c) {
  std::string seen;
  for (const AnalyticsEvent& ev : AnalyticsLog::instance().events())
    seen += (seen.empty() ? "" : ", ") + jsonString(ev.name);
  return check(AnalyticsLog::instance().contains(args(c)[0]), "event " + jsonString(args(c)[0]),
               seen.empty() ? "no events" : "events " + seen);
}

std::optional<Miss> expectPref(Context& c) {
  const auto& a = args(c);
  if (a[0] == "int") {
    const int got = c.prefs().getInt(a[1]);
    return check(got == intArg(a[2]), a[2], std::to_string(got));
  }
  if (a[0] == "float") {
    const float got = c.prefs().getFloat(a[1]);
    const std::string text = floatType().toText(&got);
    return check(sameValue(text, a[2], c.tolerance()), a[2], text);
  }
  const std::string got = c.prefs().getString(a[1]);
  return check(got == a[2], jsonString(a[2]), jsonString(got));
}

// Holds when the scene's data is refused (and its fault mentions the second argument); the
// scene that was running stays as it was, which later lines can check. A name outside the build
// list is a fault of the scenario, not a refusal to expect.
std::optional<Miss> expectLoadFails(Context& c) {
  const auto& a = args(c);
  const std::string& name = a[0];
  const std::string mentions = a.size() > 1 ? a[1] : std::string();
  Engine& e = c.engine();
  if (!c.scenesFault().empty() || !e.sceneSource())
    throw ScenarioFault("no scenes: " + c.scenesFault());
  if (e.sceneSource()->buildIndexOf(name) < 0)
    throw ScenarioFault("no scene " + name + " in the build list");
  const std::string expected =
      "the load of " + name + " refused" +
      (mentions.empty() ? std::string() : ", mentioning " + jsonString(mentions));
  try {
    e.loadSceneNow(name);
  } catch (const DataError& err) {
    const std::string why = err.what();
    c.trace("refused: " + why);
    if (why.find(mentions) == std::string::npos) return Miss{expected, "refused: " + why};
    return std::nullopt;
  }
  return Miss{expected, name + " loaded"};
}

// The object the expectation is about; a miss names the missing path as what was found.
SceneObject* subject(Context& c, std::optional<Miss>& miss, const std::string& expected) {
  const std::string& path = args(c)[0];
  SceneObject* o = findScenarioObject(c.engine(), path);
  if (!o) miss = Miss{expected, "no object at " + path};
  return o;
}

std::optional<Miss> expectActive(Context& c) {
  std::optional<Miss> miss;
  const std::string& want = args(c)[1];
  SceneObject* o = subject(c, miss, want);
  if (!o) return miss;
  const bool on = o->activeInHierarchy();
  return check(on == (want == "true"), want,
               std::string(on ? "true" : "false") +
                   (o->activeSelf() != on ? " (its own flag is set; a parent is inactive)" : ""));
}

std::optional<Miss> expectText(Context& c) {
  std::optional<Miss> miss;
  SceneObject* o = subject(c, miss, "an object at " + args(c)[0]);
  if (!o) return miss;
  auto* t = o->getComponent<Text>();
  if (!t) return Miss{jsonString(args(c)[1]), "no Text on " + args(c)[0]};
  return check(t->text == args(c)[1], jsonString(args(c)[1]), jsonString(t->text));
}

// "expect field /P C.f <json>", or with a comparison: "expect field /P C.f < 3".
std::optional<Miss> expectField(Context& c) {
  std::optional<Miss> miss;
  SceneObject* o = subject(c, miss, "an object at " + args(c)[0]);
  if (!o) return miss;
  const std::string actual = readField(*o, args(c)[1]);
  if (args(c).size() > 2) {
    const ComparisonResult r =
        compareValue(c.engine(), actual, Comparison::of(args(c), 2), c.tolerance());
    return check(r.holds, r.expected, r.actual);
  }
  return check(sameValue(actual, c.command().json, c.tolerance()), c.command().json, actual);
}

std::string fieldComparisonFault(const ScenarioCommand& cmd) {
  return cmd.args.size() > 2 ? Comparison::fault(cmd.args, 2) : "";
}

// ---- counts since the run began or since a mark ----

std::string since(const std::string& mark) {
  return mark.empty() ? "since the run began" : "since the mark " + jsonString(mark);
}

// How many times the happening came about since the mark (`markName`, "" for the run's start);
// `seen` says what came instead, for a report.
long long countSince(Context& c, const std::string& kind, const std::string& name,
                     const std::string& markName, std::string& seen) {
  const ScenarioMark& m = c.mark(markName);
  long long n = 0;
  if (kind == "event") {
    const auto& events = AnalyticsLog::instance().events();
    for (size_t i = std::min(m.events, events.size()); i < events.size(); ++i) {
      n += events[i].name == name;
      seen += (seen.empty() ? "events " : ", ") + jsonString(events[i].name);
    }
    if (seen.empty()) seen = "no events";
    return n;
  }
  if (kind == "log") {
    const auto& lines = Log::entries();
    const size_t first = Log::written() - lines.size();  // the line number of lines[0]
    if (m.logLines < first)
      throw ScenarioFault("the log has dropped lines " + since(markName) +
                          " (it keeps the last lines only); mark a later place");
    for (size_t i = m.logLines - first; i < lines.size(); ++i)
      n += lines[i].text.find(name) != std::string::npos;
    return n;
  }
  return Tally::count(kind, name) - Tally::in(m.counts, kind, name);
}

// The count's tail: N, or an operator and N.
std::string countTailFault(const std::vector<std::string>& a, size_t from) {
  const size_t left = a.size() - std::min(from, a.size());
  const A number = A::whole(0, INT64_MAX, "a count");
  if (left == 1) return scenarioNumberFault(a[from], number);
  if (left == 2 && compareOp(a[from])) return scenarioNumberFault(a[from + 1], number);
  return "expected a count (2), or a comparison and a count (>= 2)";
}

std::optional<Miss> expectCount(Context& c) {
  const auto& a = args(c);
  const std::string &kind = a[0], &name = a[1];
  const CompareOp op = a.size() == 5 ? *compareOp(a[3]) : CompareOp::Equal;
  const long long want = wholeArg(a.back());
  std::string seen;
  const long long n = countSince(c, kind, name, a[2], seen);
  const std::string expected = kind + " " + jsonString(name) + " " + compareOpText(op) + " " +
                               std::to_string(want) + " " + since(a[2]);
  return check(compareNumbers(static_cast<double>(n), op, static_cast<double>(want), 0), expected,
               std::to_string(n) + (kind == "event" ? " (" + seen + ")" : ""));
}

std::optional<Miss> expectEvents(Context& c) {
  const ScenarioMark& m = c.mark(args(c)[0]);
  const auto& events = AnalyticsLog::instance().events();
  std::string got = "[";
  for (size_t i = std::min(m.events, events.size()); i < events.size(); ++i)
    got += (got.size() > 1 ? ", " : "") + jsonString(events[i].name);
  got += "]";
  return check(sameValue(got, c.command().json, 0), c.command().json + " " + since(args(c)[0]),
               got);
}

std::string eventListFault(const ScenarioCommand& cmd) {
  const nlohmann::json j = nlohmann::json::parse(cmd.json, nullptr, false);
  if (!j.is_array()) return "expected a list of event names: [\"PAUSE\", \"RESUME\"]";
  for (const auto& x : j)
    if (!x.is_string()) return "expected a list of event names, found " + shortened(x.dump(), 60);
  return "";
}

// ---- waiting ----

// Wall time a wait-until waits, in all, for other threads to answer before it gives up: far
// beyond any local answer, short enough that a thread that never answers ends the run.
constexpr auto kWaitForThreads = std::chrono::seconds(60);

// Lets work running on other threads (a web request) answer before the next frame, waiting on
// the wall clock without running frames: in a scenario such work takes no game time, so its
// answer comes on the same frame on any machine, however loaded.
void settle(Engine& e, std::chrono::steady_clock::time_point giveUp) {
  while (e.busyOffThread()) {
    if (std::chrono::steady_clock::now() >= giveUp)
      throw ScenarioFault(
          "work on another thread (a web request) has not answered after " +
          std::to_string(
              std::chrono::duration_cast<std::chrono::seconds>(kWaitForThreads).count()) +
          " s of wall time");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// "wait-until EXPECTATION within S": frames of the fixed step until the expectation holds, at
// most as many as `seconds S` runs.
std::optional<Miss> waitUntil(Context& c) {
  const ScenarioCommand& inner = *c.command().inner;
  Engine& e = c.engine();
  const float dt = e.time().fixedDelta();
  const double limit = numberArg(args(c)[0]);
  const double frames = std::ceil(limit / dt - 1e-4);
  if (frames > static_cast<double>(kMaxScenarioFrames))
    throw ScenarioFault(args(c)[0] + " s in frames of " + seconds(dt) + " is " +
                        std::to_string(static_cast<long long>(frames)) +
                        " frames; one command runs at most " + std::to_string(kMaxScenarioFrames));
  const auto giveUp = std::chrono::steady_clock::now() + kWaitForThreads;
  for (long long frame = 0;; ++frame) {
    std::optional<Miss> miss = c.check(inner);
    if (!miss) {
      c.trace("held after " + std::to_string(frame) + " frames (" +
              seconds(static_cast<double>(frame) * dt) + ")");
      return std::nullopt;
    }
    if (frame >= static_cast<long long>(frames))
      return Miss{miss->expected + ", within " + seconds(limit),
                  miss->actual + " after " + seconds(limit)};
    settle(e, giveUp);
    e.advance(1, dt);
  }
}

}  // namespace

void ScenarioVerbs::addBuiltIns() {
  const A path = A::of(Kind::Path), word = A::of(Kind::Word), json = A::of(Kind::Json);
  const A boolean = A::of(Kind::Bool), prefType = A::of(Kind::PrefType);
  const A frameLength = A::number(0, kMaxScenarioFrameLength, "a frame length", true);
  const A coordinate = A::number(-kMaxScenarioCoordinate, kMaxScenarioCoordinate, "a position");
  const A accel = A::number("an acceleration");
  const A screen = A::number(A{}.min, A{}.max, "a screen position", true);

  addCommand("settings", {A::of(Kind::KeyValues)}, settings);
  addCommand("seed", {A::whole(0, INT64_MAX, "a seed")}, seed);
  addCommand("load", {word}, load);
  addCommand("frames", {A::whole(0, kMaxScenarioFrames, "a frame count"), frameLength}, frames);
  addCommand("seconds", {A::number(0, kMaxScenarioSeconds, "a number of seconds"), frameLength},
             secondsCommand);
  addCommand("press", {path}, press);
  addCommand("call", {path, word, A::of(Kind::Json, true)}, call);
  addCommand("set", {path, word, json}, set);
  addCommand("move", {path, coordinate, coordinate, coordinate}, move);
  addCommand("active", {path, boolean}, active);
  addCommand("pref-set", {prefType, word, word}, prefSet, prefValueFault);
  addCommand("timescale", {A::number(0, kMaxScenarioTimeScale, "a time scale")}, timescale);
  addCommand("tolerance", {A::number(0, A{}.max, "a tolerance")}, tolerance);
  addCommand("show", {path, word}, show);
  addCommand("axis", {word, A::number("an axis value")}, axis);
  addCommand("key", {word, word}, key);
  addCommand("touch", {word, A::whole(INT32_MIN, INT32_MAX, "a touch id"), screen, screen}, touch);
  addCommand("type", {word}, type);
  addCommand("tilt", {accel, accel, accel}, tilt);
  addCommand("mark", {word}, mark);
  addHolding("wait-until", {A::of(Kind::Expectation)}, waitUntil);

  addExpectation("field", {path, word, A::of(Kind::JsonOrComparison)}, expectField,
                 fieldComparisonFault);
  addExpectation("active", {path, boolean}, expectActive);
  addExpectation("text", {path, word}, expectText);
  addExpectation("pref", {prefType, word, word}, expectPref, prefValueFault);
  addExpectation("event", {word}, expectEvent);
  addExpectation("log", {word}, expectLog);
  addExpectation("no-log", {word}, expectNoLog);
  addExpectation("exists", {path}, expectExists);
  addExpectation("missing", {path}, expectMissing);
  addExpectation("load-fails", {word, A::of(Kind::Word, true)}, expectLoadFails);

  addCountKind("event");
  addCountKind("log");
  addCountKind("message");
  addExpectation("count", {word, word, A::of(Kind::Since), A::of(Kind::Words)}, expectCount,
                 [kinds = countKinds_](const ScenarioCommand& cmd) -> std::string {
                   if (std::find(kinds->begin(), kinds->end(), cmd.args[0]) == kinds->end()) {
                     std::string known;
                     for (const std::string& k : *kinds) known += (known.empty() ? "" : ", ") + k;
                     return "nothing counts " + shortened(cmd.args[0], 60) + " (kinds: " + known +
                            ")";
                   }
                   return countTailFault(cmd.args, 3);
                 });
  addExpectation("events", {A::of(Kind::Since), json}, expectEvents, eventListFault);
}

}  // namespace eng
