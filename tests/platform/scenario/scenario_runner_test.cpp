/*
 * Runs scenario scripts through the runner and checks whether they failed, how many expectations
 * passed and what the report says. The fixture writes scene files into a folder, registers the
 * component types they name, and hands the runner options with that folder, a verb table and
 * callbacks. A script is parsed whole before it runs, so a bad one fails before a scene loads, and
 * a run stops at its first failure. Small components play the part of game code: scripts call
 * their operations and read their fields.
 */
#include <gtest/gtest.h>

#include "platform/analytics/analytics_log.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/scenario/scenario_values.h"
#include "platform/scenario/scenario_verbs.h"
#include "platform/scene/scene_fixture.h"
#include "platform/settings/settings.h"

namespace eng::testing {
namespace {

// Game code as a scenario meets it: logs, analytics events and saved keys.
struct Beacon : Component {
  static void describe(TypeBuilder& t) {
    t.field("saves", &Beacon::saves)
        .op("Emit", &Beacon::Emit)
        .op("Say", &Beacon::Say)
        .op("Save", &Beacon::Save);
  }
  int saves = 0;
  void Emit(std::string name) { AnalyticsLog::instance().log(name); }
  void Say(std::string text) { Log::warning(text); }
  void Save(int coins) {
    ++saves;
    store->setInt("Coins", coins);
  }
  // Set by the fixture's prepare callback, because the scene loader creates the component and has
  // no store to give it. The pointer is not owned and refers to the store of the latest run; Save
  // must not be called before a run has set it.
  static inline PrefsStore* store = nullptr;
};

class Scenarios : public SceneFolderTest {
 protected:
  void SetUp() override {
    SceneFolderTest::SetUp();
    // The runner's engines use the global registry.
    TypeRegistry& global = TypeRegistry::global();
    registerPlatformTypes(global);
    // The global registry lasts for the whole process while SetUp runs before each test, so the
    // types are added the first time only.
    if (global.once("scenario runner tests")) {
      global.add<Probe>("Probe");
      global.add<Beacon>("Beacon");
    }
    // Play Button has two click handlers that find their targets by path: a relative one that sets
    // Status to "Go!", and one from the root that adds 10 to the Probe on GM. Inner is active
    // itself but sits under an inactive parent, which the tests tell apart.
    write("Arena.json", R"({"objects": [
      {"name": "GM", "components": [{"type": "Probe", "count": 1}, {"type": "Beacon"}]},
      {"name": "Hidden", "active": false, "children": [{"name": "Inner"}]},
      {"name": "Canvas", "children": [
        {"name": "Status", "components": [{"type": "Text", "text": "Ready"}]},
        {"name": "Play Button", "components": [{"type": "Button", "onClick": [
          {"target": "../Status", "op": "SetText", "arg": "Go!"},
          {"target": "/GM", "op": "Add", "arg": 10}]}]}]}
    ]})");
    // `cuont` is no field of Probe, so this scene is in the build list but its load is refused.
    write("Broken.json",
          R"({"objects": [{"name": "X", "components": [{"type": "Probe", "cuont": 1}]}]})");
    useScenes({"Arena", "Broken"});
    options_.scenesFolder = dir_.path().string();
    // Runs for each scenario and passes on that run's own store, so Save writes where `expect
    // pref` reads.
    options_.prepare = [](Engine&, PrefsStore& p) { Beacon::store = &p; };
  }
  // A scene of its own: one object with one component of a type the test registers.
  template <class T>
  void addScene(const std::string& scene, const std::string& object, const std::string& type) {
    // The type's name doubles as the once() key. Two different classes must not be given the same
    // name here, or the second would never be registered.
    if (TypeRegistry::global().once(type)) TypeRegistry::global().add<T>(type);
    write(scene + ".json", R"({"objects": [{"name": ")" + object +
                               R"(", "components": [{"type": ")" + type + R"("}]}]})");
    // The list is given whole, with the fixture's own two scenes in it, so a script can load those
    // as well.
    useScenes({"Arena", "Broken", scene});
  }
  // A script that does not parse throws ScenarioError out of here, whereas runFile turns the same
  // error into a failed result.
  ScenarioResult run(const std::string& text) {
    return ScenarioRunner(options_).run(ScenarioScript::parse(text, "t.scn", options_.verbs));
  }
  ScenarioOptions options_;
};

TEST_F(Scenarios, EveryCommandAndExpectationOnAPassingRun) {
  // Probe.count goes from 1 to 11 when the button adds 10, to 15 with Add 4, and to 0 with Reset.
  // A turn of 90 degrees about y is the quaternion (0, sin 45, 0, cos 45), hence the two
  // 0.70710678. Coins is written first by `pref-set` and then by Save, and both are read back from
  // the same store.
  const ScenarioResult r = run(R"(
load Arena
expect exists /GM
expect exists /Hidden/Inner
expect missing /Nobody
expect active /Hidden/Inner false
expect field /GM Probe.count 1
expect text /Canvas/Status "Ready"
press "/Canvas/Play Button"
expect text /Canvas/Status "Go!"
expect field "/Canvas/Play Button" Button.clickCount 1
show "/Canvas/Play Button" Button.clickCount
expect field /GM Probe.count 11
call /GM Probe.Add 4
call /GM Reset
expect field /GM Probe.count 0
set /GM Probe.offset [1, 2, 3]
expect field /GM Probe.offset [1, 2, 3]
expect field /GM Probe.offset.2 3
set /GM Probe.other "/Canvas/Status"
expect field /GM Probe.other "/Canvas/Status"
move /GM 4 5 6
expect field /GM Transform.position [4, 5, 6]
set /GM Transform.rotation [0, 90, 0]
expect field /GM Transform.rotation {"quat": [0, 0.70710678, 0, 0.70710678]}
active /Hidden true
expect active /Hidden/Inner true
call /GM Emit "level_1_start"
expect event "level_1_start"
call /GM Say "engine too hot"
expect log "too hot"
expect no-log "exploded"
pref-set int Coins 250
expect pref int Coins 250
call /GM Save 300
expect pref int Coins 300
pref-set float Volume 0.75
expect pref float Volume 0.75
pref-set string PlayerName "Sam Smith"
expect pref string PlayerName "Sam Smith"
settings time.fixedStep=0.01
frames 3
timescale 0.5
seconds 0.1 0.05
tolerance 0.5
expect field /GM Probe.speed 1.4
seed 7
)");
  EXPECT_FALSE(r.failed) << r.report;
  // One for each expect line; commands such as show, set and call do not add to the count.
  EXPECT_EQ(r.passed, 24);
}

TEST_F(Scenarios, TheFirstFailureIsReportedWithItsLineAndStopsTheRun) {
  // `expectation failed` means the line was evaluated and did not hold; `command failed` means it
  // could not be carried out, even for an expect line, such as one that names a field Probe lacks.
  // In the last row 1000 s in frames of 0.0001 s would be 10,000,000 frames, over the 1,000,000
  // that one command may run.
  struct Case {
    const char* script;
    int line;
    const char* kind;
    const char* detail;  // part of the report after the failing line
  } cases[] = {
      {"load Arena\nexpect field /GM Probe.count 2\n", 2, "expectation failed",
       "  expected: 2\n  actual:   1\n"},
      {"load Arena\nexpect text /Canvas/Status \"Go!\"\n", 2, "expectation failed",
       "  expected: \"Go!\"\n  actual:   \"Ready\"\n"},
      {"load Arena\nexpect exists /GM/Child\n", 2, "expectation failed", "actual:   none"},
      {"load Arena\nexpect missing /GM\n", 2, "expectation failed", "an object (/GM)"},
      {"load Arena\nexpect active /Hidden true\n", 2, "expectation failed", "actual:   false"},
      {"load Arena\nexpect active /Hidden/Inner true\n", 2, "expectation failed",
       "a parent is inactive"},
      {"load Arena\nexpect event \"win\"\n", 2, "expectation failed", "actual:   no events"},
      {"load Arena\nexpect log \"boom\"\n", 2, "expectation failed", "a log line containing"},
      {"load Arena\ncall /GM Say \"boom now\"\nexpect no-log boom\n", 3, "expectation failed",
       "actual:   \"boom now\""},
      {"load Arena\nexpect pref int Coins 5\n", 2, "expectation failed", "actual:   0"},
      {"load Arena\nexpect field /GM Probe.nope 1\n", 2, "command failed",
       "Probe has no field \"nope\""},
      {"load Arena\nexpect field /GM Light.range 1\n", 2, "command failed",
       "\"/GM\" has no Light component"},
      {"load Arena\npress /GM\n", 2, "command failed", "no Button on /GM"},
      {"load Arena\nactive /Canvas false\npress \"/Canvas/Play Button\"\n", 3, "command failed",
       "did not take the press"},
      {"load Arena\ncall /GM Explode\n", 2, "command failed", "unknown operation \"Explode\""},
      {"load Arena\ncall /GM Probe.Add \"x\"\n", 2, "command failed", "expected an integer"},
      {"load Arena\nset /GM Probe.count \"x\"\n", 2, "command failed", "expected an integer"},
      {"load Arena\nset /GM Probe.other \"/Nowhere\"\n", 2, "command failed",
       "no object at \"/Nowhere\""},
      {"load Arena\nset \"/Canvas/Play Button\" Button.clickCount 3\n", 2, "command failed",
       "\"clickCount\" is read-only state of Button: it can be shown and expected, not set"},
      {"load Arena\nset /Canvas/Status Text.fontSize -1\n", 2, "command failed",
       "-1 is out of range: it must be at least 0"},
      {"load Arena\nmove /Nowhere 1 2 3\n", 2, "command failed", "no object at /Nowhere"},
      {"load Nowhere\n", 1, "command failed", "no scene of that name in the build list"},
      {"settings nope.key=1\n", 1, "command failed", "unknown setting"},
      {"load Arena\nexpect load-fails Arena\n", 2, "expectation failed",
       "  expected: the load of Arena refused\n  actual:   Arena loaded\n"},
      {"load Arena\nexpect load-fails Broken \"no scene source\"\n", 2, "expectation failed",
       "actual:   refused: "},
      {"load Arena\nexpect load-fails Nowhere\n", 2, "command failed",
       "no scene Nowhere in the build list"},
      {"load Arena\nframes 1 0.5\n", 2, "command failed",
       "a frame of 0.5 s is longer than the longest frame the clocks take (time.maxDelta, "
       "0.3333 s); raise it first: settings time.maxDelta=0.5"},
      {"load Arena\nseconds 1 0\n", 2, "command failed", "the frame length must be above 0"},
      {"load Arena\nsettings time.fixedStep=0.0001\nseconds 1000\n", 3, "command failed",
       "frames; one command runs at most 1000000"},
  };
  for (const Case& c : cases) {
    // Where Arena is loaded, the two lines added here would pass by themselves, so a run that went
    // on after the failure would show up as passed == 1.
    const ScenarioResult r =
        run(std::string(c.script) + "call /GM Save 1\nexpect pref int Coins 1\n");
    EXPECT_TRUE(r.failed) << c.script;
    EXPECT_EQ(r.passed, 0) << c.script << "nothing after the failure runs";
    const std::string head = "t.scn:" + std::to_string(c.line) + ": " + c.kind + ": ";
    const size_t at = r.report.find(head);
    ASSERT_NE(at, std::string::npos) << c.script << "\n" << r.report;
    // Searched from the failure's head onward, so text in the list of commands before it cannot
    // satisfy the check.
    EXPECT_NE(r.report.find(c.detail, at), std::string::npos) << c.script << "\n" << r.report;
    // Position 0: the report opens with the numbered list of commands run, and the failure comes
    // after it.
    EXPECT_EQ(r.report.find("t.scn: commands run:\n  1: "), 0u) << r.report;
  }
}

TEST_F(Scenarios, RunsAreIsolatedFromEachOtherAndFromTheProcess) {
  // Read before the runs and compared afterwards, because the settings are shared by the process:
  // the 0.05 set in the script must be undone when the run ends.
  const float step = Settings::instance().getFloat("time.fixedStep");
  // Logged outside a run; the second script checks that `no-log` does not see it.
  Log::warning("before the run");
  const ScenarioResult first = run(R"(
load Arena
settings time.fixedStep=0.05
pref-set int Coins 99
call /GM Emit "first"
call /GM Say "first run"
)");
  EXPECT_FALSE(first.failed) << first.report;
  EXPECT_FLOAT_EQ(Settings::instance().getFloat("time.fixedStep"), step);
  // The 99 coins and the log line of the first run must not reach this one, which starts with
  // Coins at 0.
  const ScenarioResult second = run(R"(
load Arena
expect pref int Coins 0
expect no-log "first run"
expect no-log "before the run"
call /GM Emit "second"
expect event "second"
)");
  EXPECT_FALSE(second.failed) << second.report;
  // The analytics log is a single instance for the process, so this holds only if the first run's
  // events are cleared away by now.
  EXPECT_FALSE(AnalyticsLog::instance().contains("first"));
}

TEST_F(Scenarios, ParseErrorsFailTheFileBeforeAnythingRuns) {
  write("broken.scn", "load Arena\nexpect exists /GM\nfly away\n");
  const ScenarioResult r = ScenarioRunner(options_).runFile(file("broken.scn"));
  EXPECT_TRUE(r.failed);
  EXPECT_EQ(r.passed, 0);
  // The report is the parse error alone, headed by the path as given to runFile. No list of
  // commands comes before it, since none ran.
  EXPECT_EQ(r.report, file("broken.scn") + ":3: unknown command \"fly\"\n");
}

}  // namespace
}  // namespace eng::testing

namespace eng::testing {
namespace {

// Reads the device's inputs each frame, as driving controls do.
struct Pad : Component {
  static void describe(TypeBuilder& t) {
    t.field("steer", &Pad::steer)
        .field("jumps", &Pad::jumps)
        .field("fingers", &Pad::fingers)
        .field("tiltX", &Pad::tiltX);
  }
  float steer = 0;
  int jumps = 0;
  int fingers = 0;
  float tiltX = 0;

 protected:
  void onUpdate() override {
    const Input& in = engine().system<Input>();
    steer = in.axis("Horizontal");
    // keyDown is true on the frame that takes the press and not while the key stays held, so three
    // frames with Space down add 1.
    jumps += in.keyDown("Space") ? 1 : 0;
    fingers = in.touchCount();
    tiltX = in.acceleration().x;
  }
};

TEST_F(Scenarios, InputCommandsReachWhatTheGameReads) {
  addScene<Pad>("Pad", "Car", "Pad");
  // The axis reads 1 although the script asks for 2. Space is later released and pressed again
  // with no frame between, and the next frame must still see a new press, which brings jumps to 2.
  const ScenarioResult r = run(R"(
load Pad
axis Horizontal 2
key Space down
touch begin 1 100 200
tilt 0.5 0 -1
frames 3
expect field /Car Pad.steer 1
expect field /Car Pad.jumps 1
expect field /Car Pad.fingers 1
expect field /Car Pad.tiltX 0.5
key Space up
key Space down
touch end 1
frames 2
expect field /Car Pad.jumps 2
expect field /Car Pad.fingers 0
)");
  EXPECT_FALSE(r.failed) << r.report;
  EXPECT_EQ(r.passed, 6);
  const ScenarioResult bad = run("load Pad\nkey Space sideways\n");
  EXPECT_TRUE(bad.failed);
  EXPECT_NE(bad.report.find("t.scn:2"), std::string::npos) << bad.report;
}

TEST_F(Scenarios, TypingGoesToTheFieldATapGaveTheFocus) {
  // A 1920 x 1080 canvas on the 1280 x 720 screen: the field's middle is screen (200, 200).
  write("Form.json", R"({"objects": [{"name": "Canvas",
    "components": [{"type": "Canvas", "size": [1920, 1080]}],
    "children": [
      {"name": "Label", "components": [{"type": "Text"}]},
      {"name": "Name", "components": [
        {"type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0],
         "anchoredPosition": [300, 300], "sizeDelta": [200, 100]},
        {"type": "TextInput", "characterLimit": 6, "textComponent": "/Canvas/Label"}]}]}]})");
  useScenes({"Arena", "Broken", "Form"});
  const ScenarioResult r = run(R"(
load Form
touch begin 1 200 200
touch end 1
frames 1
type "Ad"
type "a \u00e9t\u00e9"
expect text /Canvas/Label "Ada \u00e9t"
expect field /Canvas/Name TextInput.text "Ada \u00e9t"
)");
  EXPECT_FALSE(r.failed) << r.report;
  // Nothing tapped: nowhere to type.
  const ScenarioResult none = run("load Form\ntype \"Ada\"\n");
  EXPECT_TRUE(none.failed);
  EXPECT_NE(none.report.find("t.scn:2"), std::string::npos) << none.report;
  EXPECT_NE(none.report.find("no text field has the focus"), std::string::npos) << none.report;

  // A tap on the field's middle gives it the focus as the finger did; a tap on the label, which
  // takes no touch, says what a touch there reaches.
  const ScenarioResult tapped =
      run("load Form\ntap /Canvas/Name\nframes 1\ntype \"Bo\"\n"
          "expect field /Canvas/Name TextInput.text \"Bo\"\n");
  EXPECT_FALSE(tapped.failed) << tapped.report;
  const ScenarioResult label = run("load Form\ntap /Canvas/Label\n");
  EXPECT_TRUE(label.failed);
  EXPECT_NE(label.report.find("a touch on the middle of /Canvas/Label reaches no widget"),
            std::string::npos)
      << label.report;
}

}  // namespace
}  // namespace eng::testing

namespace eng::testing {
namespace {

TEST_F(Scenarios, ARefusedLoadIsExpectedAndTheSceneRunningGoesOnAsItWas) {
  // Refused loads must leave Arena as it was: count is 1 + 4 = 5 afterwards, the button still
  // works, and no log line contains "error". With a text after the scene name, the reason for the
  // refusal has to contain it.
  const ScenarioResult r = run(R"(
load Arena
call /GM Probe.Add 4
expect load-fails Broken
expect load-fails Broken "unknown field \"cuont\""
expect exists /GM
expect field /GM Probe.count 5
press "/Canvas/Play Button"
expect text /Canvas/Status "Go!"
expect no-log "error"
)");
  EXPECT_FALSE(r.failed) << r.report;
  EXPECT_EQ(r.passed, 6);
}

// Counts what the clocks hand a component: game time per frame and fixed steps.
struct Clock : Component {
  static void describe(TypeBuilder& t) {
    t.field("elapsed", &Clock::elapsed).field("fixedSteps", &Clock::fixedSteps);
  }
  float elapsed = 0;
  int fixedSteps = 0;

 protected:
  // Called once a frame, so elapsed is the sum of the frame lengths, while the fixed update below
  // can run many times within one frame.
  void onUpdate() override { elapsed += engine().time().delta(); }
  void onFixedUpdate() override { ++fixedSteps; }
};

TEST_F(Scenarios, FramesRunAsLongAsWrittenUpToTheLongestFrameSetting) {
  addScene<Clock>("Timed", "T", "Clock");
  // With no length written, a frame lasts one fixed step, so the first adds 0.5 s and one step.
  // The frame of 0.8 s is allowed because time.maxDelta is raised to 1 first; it adds 0.8 / 0.02 =
  // 40 steps, making 41, and brings elapsed to 1.3. `seconds 0.5 0.25` is two frames of 0.25 s,
  // hence 1.8.
  const ScenarioResult r = run(R"(
load Timed
# A fixed step above the longest frame still runs once a frame: the longest frame rises to it.
settings time.fixedStep=0.5
frames 1
expect field /T Clock.fixedSteps 1
expect field /T Clock.elapsed 0.5
settings time.fixedStep=0.02 time.maxDelta=1
frames 1 0.8
expect field /T Clock.elapsed 1.3
expect field /T Clock.fixedSteps 41
seconds 0.5 0.25
expect field /T Clock.elapsed 1.8
)");
  EXPECT_FALSE(r.failed) << r.report;
  EXPECT_EQ(r.passed, 5);
}

// What a game library adds: a stand-in's answer for the next ad load, set and checked by name.
struct AdStandIn {
  std::string next = "fill";
  // Counts prepared runs over the whole process, so a test compares it with an earlier reading and
  // not with a fixed number.
  int runs = 0;
};
// Shared by the callbacks below, which capture nothing, and it keeps its state from run to run
// until a prepare step resets it.
AdStandIn ads;

ScenarioVerbs adVerbs() {
  ScenarioVerbs v;
  // Called once for each run before its script: it puts the outcome back to fill, so an `ad-next
  // fail` in one run cannot reach the next.
  v.addPrepare("ads", [](Engine&, PrefsStore&) {
    ads.next = "fill";
    ++ads.runs;
  });
  v.addCommand("ad-next", "word", [](ScenarioContext& c) {
    const std::string& outcome = c.command().args[0];
    // The word is checked before anything is changed, so a refused one leaves `next` as it was.
    // The fault's text becomes the detail of a `command failed` report.
    if (outcome != "fill" && outcome != "fail")
      throw ScenarioFault("an ad load is fill or fail, not " + outcome);
    ads.next = outcome;
    c.trace("next ad load: " + outcome);
  });
  v.addExpectation("ad-next", "word", [](ScenarioContext& c) -> std::optional<ScenarioMiss> {
    // nullopt means that the expectation holds. A miss carries the expected text first and the
    // actual text second, as the report prints them.
    if (ads.next == c.command().args[0]) return std::nullopt;
    return ScenarioMiss{c.command().args[0], ads.next};
  });
  // Reaches the scene as built-in expectations do.
  v.addExpectation("count-near", "path number",
                   [](ScenarioContext& c) -> std::optional<ScenarioMiss> {
                     // A path without an object must fail inside object(), which the /Nobody row
                     // relies on; an object without a Probe gives null and is turned into a fault
                     // before p is read.
                     auto* p = c.object(c.command().args[0]).getComponent<Probe>();
                     if (!p) throw ScenarioFault("no Probe on " + c.command().args[0]);
                     const std::string actual = std::to_string(p->count);
                     // Compared as values within the run's tolerance and not as strings: a count
                     // of 1 matches 1.4 under `tolerance 0.5`.
                     if (sameValue(actual, c.command().args[1], c.tolerance())) return std::nullopt;
                     return ScenarioMiss{c.command().args[1], actual};
                   });
  return v;
}

TEST_F(Scenarios, GameVerbsRunBesideTheBuiltInOnesAndFailLikeThem) {
  // The options keep a pointer to this table, so it has to live through all the runs below.
  const ScenarioVerbs verbs = adVerbs();
  options_.verbs = &verbs;
  std::string traced;
  options_.trace = [&](const std::string& line) { traced += line + "\n"; };
  const int runsBefore = ads.runs;
  const ScenarioResult r = run(R"(
load Arena
expect ad-next fill
ad-next fail
expect ad-next fail
tolerance 0.5
expect count-near /GM 1.4
)");
  EXPECT_FALSE(r.failed) << r.report;
  EXPECT_EQ(r.passed, 3);
  EXPECT_NE(traced.find("      next ad load: fail\n"), std::string::npos) << traced;
  // Each run is prepared afresh: the last run's answer is gone.
  const ScenarioResult again = run("expect ad-next fill\n");
  EXPECT_FALSE(again.failed) << again.report;
  // Two runs since runsBefore was read, the long script and the one-line check, each prepared
  // once.
  EXPECT_EQ(ads.runs, runsBefore + 2);

  struct Case {
    const char* script;
    const char* failure;
  } cases[] = {
      {"ad-next maybe\n", "t.scn:1: command failed: ad-next maybe\n  an ad load is fill or fail"},
      {"expect ad-next fail\n",
       "t.scn:1: expectation failed: expect ad-next fail\n  expected: fail\n  actual:   fill\n"},
      {"load Arena\nexpect count-near /Nobody 1\n", "t.scn:2: command failed"},
  };
  // Each script is a run of its own, so the second row finds the outcome at fill whatever the
  // earlier ones did.
  for (const Case& c : cases) {
    const ScenarioResult bad = run(c.script);
    EXPECT_TRUE(bad.failed) << c.script;
    EXPECT_NE(bad.report.find(c.failure), std::string::npos) << bad.report;
  }
}

TEST_F(Scenarios, AHugeValueIsCutInTheReport) {
  const std::string huge(60'000, 'y');  // within the length of a line
  const ScenarioResult r = run("load Arena\nexpect text /Canvas/Status \"" + huge + "\"\n");
  EXPECT_TRUE(r.failed);
  EXPECT_LT(r.report.size(), 2000u) << r.report.substr(0, 2000);
  // The failing line is 27 characters up to the value, then 60000 and two quotes: 60029. The
  // expected value is shown with its quotes alone: 60002. Both are cut and followed by their full
  // length, which keeps the report short.
  EXPECT_NE(r.report.find("(60029 characters)"), std::string::npos) << r.report;
  EXPECT_NE(r.report.find("(60002 characters)"), std::string::npos) << r.report;
}

}  // namespace
}  // namespace eng::testing
