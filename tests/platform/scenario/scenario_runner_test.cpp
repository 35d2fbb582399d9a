#include <gtest/gtest.h>

#include "platform/analytics/analytics_log.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scenario/scenario_runner.h"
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
  static inline PrefsStore* store = nullptr;
};

class Scenarios : public SceneFolderTest {
 protected:
  void SetUp() override {
    SceneFolderTest::SetUp();
    // The runner's engines use the global registry.
    TypeRegistry& global = TypeRegistry::global();
    registerPlatformTypes(global);
    if (global.once("scenario runner tests")) {
      global.add<Probe>("Probe");
      global.add<Beacon>("Beacon");
    }
    write("Arena.json", R"({"objects": [
      {"name": "GM", "components": [{"type": "Probe", "count": 1}, {"type": "Beacon"}]},
      {"name": "Hidden", "active": false, "children": [{"name": "Inner"}]},
      {"name": "Canvas", "children": [
        {"name": "Status", "components": [{"type": "Text", "text": "Ready"}]},
        {"name": "Play Button", "components": [{"type": "Button", "onClick": [
          {"target": "../Status", "op": "SetText", "arg": "Go!"},
          {"target": "/GM", "op": "Add", "arg": 10}]}]}]}
    ]})");
    useScenes({"Arena"});
    options_.scenesFolder = dir_.path().string();
    options_.prepare = [](Engine&, PrefsStore& p) { Beacon::store = &p; };
  }
  ScenarioResult run(const std::string& text) {
    return ScenarioRunner(options_).run(ScenarioScript::parse(text, "t.scn"));
  }
  ScenarioOptions options_;
};

TEST_F(Scenarios, EveryCommandAndExpectationOnAPassingRun) {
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
  EXPECT_EQ(r.passed, 24);
}

TEST_F(Scenarios, TheFirstFailureIsReportedWithItsLineAndStopsTheRun) {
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
  };
  for (const Case& c : cases) {
    const ScenarioResult r =
        run(std::string(c.script) + "call /GM Save 1\nexpect pref int Coins 1\n");
    EXPECT_TRUE(r.failed) << c.script;
    EXPECT_EQ(r.passed, 0) << c.script << "nothing after the failure runs";
    const std::string head = "t.scn:" + std::to_string(c.line) + ": " + c.kind + ": ";
    const size_t at = r.report.find(head);
    ASSERT_NE(at, std::string::npos) << c.script << "\n" << r.report;
    EXPECT_NE(r.report.find(c.detail, at), std::string::npos) << c.script << "\n" << r.report;
    EXPECT_EQ(r.report.find("t.scn: commands run:\n  1: "), 0u) << r.report;
  }
}

TEST_F(Scenarios, RunsAreIsolatedFromEachOtherAndFromTheProcess) {
  const float step = Settings::instance().getFloat("time.fixedStep");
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
  const ScenarioResult second = run(R"(
load Arena
expect pref int Coins 0
expect no-log "first run"
expect no-log "before the run"
call /GM Emit "second"
expect event "second"
)");
  EXPECT_FALSE(second.failed) << second.report;
  EXPECT_FALSE(AnalyticsLog::instance().contains("first"));
}

TEST_F(Scenarios, ParseErrorsFailTheFileBeforeAnythingRuns) {
  write("broken.scn", "load Arena\nexpect exists /GM\nfly away\n");
  const ScenarioResult r = ScenarioRunner(options_).runFile(file("broken.scn"));
  EXPECT_TRUE(r.failed);
  EXPECT_EQ(r.passed, 0);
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
    jumps += in.keyDown("Space") ? 1 : 0;
    fingers = in.touchCount();
    tiltX = in.acceleration().x;
  }
};

TEST_F(Scenarios, InputCommandsReachWhatTheGameReads) {
  if (TypeRegistry::global().once("scenario runner pad")) TypeRegistry::global().add<Pad>("Pad");
  write("Pad.json", R"({"objects": [{"name": "Car", "components": [{"type": "Pad"}]}]})");
  useScenes({"Arena", "Pad"});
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

}  // namespace
}  // namespace eng::testing
