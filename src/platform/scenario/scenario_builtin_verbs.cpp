// The scenario verbs every table starts with (docs/scenarios.md): one function each, and one
// line each in addBuiltIns at the end.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/analytics/analytics_log.h"
#include "platform/core/data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/op_binding.h"
#include "platform/core/random.h"
#include "platform/engine_setup.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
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
  c.engine().system<Input>().setKey(a[0], a[1] == "down");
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
      return Miss{"no log line containing " + jsonString(text), jsonString(l.text)};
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

std::optional<Miss> expectField(Context& c) {
  std::optional<Miss> miss;
  SceneObject* o = subject(c, miss, "an object at " + args(c)[0]);
  if (!o) return miss;
  const std::string actual = readField(*o, args(c)[1]);
  return check(sameValue(actual, c.command().json, c.tolerance()), c.command().json, actual);
}

}  // namespace

void ScenarioVerbs::addBuiltIns() {
  using A = ArgSpec;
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

  addExpectation("field", {path, word, json}, expectField);
  addExpectation("active", {path, boolean}, expectActive);
  addExpectation("text", {path, word}, expectText);
  addExpectation("pref", {prefType, word, word}, expectPref, prefValueFault);
  addExpectation("event", {word}, expectEvent);
  addExpectation("log", {word}, expectLog);
  addExpectation("no-log", {word}, expectNoLog);
  addExpectation("exists", {path}, expectExists);
  addExpectation("missing", {path}, expectMissing);
  addExpectation("load-fails", {word, A::of(Kind::Word, true)}, expectLoadFails);
}

}  // namespace eng
