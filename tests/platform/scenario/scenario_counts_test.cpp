// Counting in scenarios: analytics events, log lines and named messages since the run began or
// since a mark, and the ordered list of events since a mark.
#include <gtest/gtest.h>

#include "platform/analytics/analytics_log.h"
#include "platform/core/log.h"
#include "platform/core/tally.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/scenario/scenario_verbs.h"
#include "platform/scene/scene_fixture.h"

namespace eng::testing {
namespace {

// What game code does that a scenario counts.
struct Crier : Component {
  static void describe(TypeBuilder& t) {
    t.op("Emit", &Crier::Emit)
        .op("Say", &Crier::Say)
        .op("Send", &Crier::Send)
        .op("Flood", &Crier::Flood);
  }
  void Emit(std::string name) { AnalyticsLog::instance().log(name); }
  void Say(std::string text) { Log::info(text); }
  // Nothing in the scene receives these names. DontRequireReceiver keeps that from being an error,
  // and the send is counted all the same, as `expect count message LobComplete 1` shows.
  void Send(std::string op) { sendMessage(Name::intern(op), {}, SendOptions::DontRequireReceiver); }
  void Flood(int lines) {
    for (int i = 0; i < lines; ++i) Log::info("noise");
  }
};

// Gives each test the scene Hall, whose one object carries a Crier, so that scripts can cause
// happenings with `call` and then count them.
class Counts : public SceneFolderTest {
 protected:
  void SetUp() override {
    SceneFolderTest::SetUp();
    TypeRegistry& global = TypeRegistry::global();
    registerPlatformTypes(global);
    if (global.once("scenario count tests")) global.add<Crier>("Crier");
    write("Hall.json", R"({"objects": [{"name": "Crier", "components": [{"type": "Crier"}]}]})");
    useScenes({"Hall"});
    options_.scenesFolder = dir_.path().string();
  }
  ScenarioResult run(const std::string& text) {
    // Parser and runner are given the same verb table: the parser needs it to accept a line, the
    // runner to carry it out.
    return ScenarioRunner(options_).run(ScenarioScript::parse(text, "t.scn", options_.verbs));
  }
  ScenarioOptions options_;
};

TEST_F(Counts, EventsLogLinesAndMessagesSinceTheStartOrAMark) {
  // PAUSE comes once before the mark and once after it, so it counts 2 in all and 1 since the
  // mark. LobComplete comes 1 + 2 times, which meets both `< 4` in all and `>= 2` since the mark.
  // Setting `paused` a second time moves it, so the list since then is empty.
  const ScenarioResult r = run(R"(
load Hall
call /Crier Emit "PAUSE"
call /Crier Say "quest 1 served"
call /Crier Send "LobComplete"
expect count event "PAUSE" 1
expect count log "served" 1
expect count message LobComplete 1
mark paused
call /Crier Emit "PAUSE"
call /Crier Emit "RESUME"
call /Crier Send "LobComplete"
call /Crier Send "LobComplete"
call /Crier Say "quest 2 served"
expect count event "PAUSE" 2
expect count event "PAUSE" since paused 1
expect count event "RESUME" since paused == 1
expect count message LobComplete since paused >= 2
expect count message LobComplete < 4
expect count message SplineAnimatorFinish 0
expect count log "served" since paused != 2
expect events ["PAUSE", "PAUSE", "RESUME"]
expect events since paused ["PAUSE", "RESUME"]
mark paused
expect events since paused []
expect count event "PAUSE" since paused 0
)");
  EXPECT_FALSE(r.failed) << r.report;
  // One for each expect line; load, call and mark do not add to the count.
  EXPECT_EQ(r.passed, 14);
  EXPECT_FALSE(Tally::on()) << "counting ends with the run";
}

TEST_F(Counts, AMissSaysWhatCameInstead) {
  // In the first row A came before the mark, so the count is 0 and the report lists what did come
  // since, B. The last row has both events in the other order, which is a miss because `expect
  // events` compares an ordered list.
  struct Case {
    const char* script;
    const char* detail;
  } cases[] = {
      {"call /Crier Emit \"A\"\nmark m\ncall /Crier Emit \"B\"\nexpect count event \"A\" since m "
       "1\n",
       "  expected: event \"A\" == 1 since the mark \"m\"\n  actual:   0 (events \"B\")\n"},
      {"call /Crier Send \"Go\"\nexpect count message Go > 1\n",
       "  expected: message \"Go\" > 1 since the run began\n  actual:   1\n"},
      {"call /Crier Emit \"RESUME\"\ncall /Crier Emit \"REWARD\"\n"
       "expect events [\"REWARD\", \"RESUME\"]\n",
       "  expected: [\"REWARD\", \"RESUME\"] since the run began\n"
       "  actual:   [\"RESUME\", \"REWARD\"]\n"},
  };
  for (const Case& c : cases) {
    const ScenarioResult r = run(std::string("load Hall\n") + c.script);
    EXPECT_TRUE(r.failed) << c.script;
    EXPECT_NE(r.report.find(c.detail), std::string::npos) << c.script << "\n" << r.report;
  }
}

// A mark before lines the log no longer keeps cannot count them: the count would be short.
TEST_F(Counts, ALogThatDroppedLinesSinceTheMarkIsAFaultNotACount) {
  const ScenarioResult r =
      run("load Hall\nmark m\ncall /Crier Flood 100001\nexpect count log \"noise\" since m 0\n");
  EXPECT_TRUE(r.failed);
  EXPECT_NE(r.report.find("t.scn:4: command failed"), std::string::npos) << r.report;
  EXPECT_NE(r.report.find("the log has dropped lines since the mark \"m\""), std::string::npos)
      << r.report;
}

// Kinds, marks and counts are checked while parsing. In the second row `mark later` does exist,
// but it stands after the line that uses it and is refused as if absent.
TEST_F(Counts, BadCountsAreRefusedBeforeAnythingRuns) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"expect count sneeze \"A\" 1\n",
       "t.scn:1: expect count: nothing counts sneeze (kinds: event, log, message)"},
      {"expect count event \"A\" since later 1\nmark later\n",
       "t.scn:1: expect count: no mark later before this line (set one with `mark later`)"},
      {"expect count event \"A\" since\n", "since what?"},
      {"expect count event \"A\"\n", "expected a count (2), or a comparison and a count (>= 2)"},
      {"expect count event \"A\" -1\n", "-1 is out of range for a count"},
      {"expect count event \"A\" about 2\n", "expected a count (2), or a comparison"},
      {"expect events [\"A\", 2]\n", "expected a list of event names, found 2"},
      {"expect events \"A\"\n", "expected a list of event names"},
      {"mark\n", "mark: missing word"},
  };
  for (const Case& c : cases) {
    try {
      ScenarioScript::parse(c.script, "t.scn");
      ADD_FAILURE() << c.script << " parsed";
    } catch (const ScenarioError& err) {
      EXPECT_NE(std::string(err.what()).find(c.error), std::string::npos) << err.what();
    }
  }
}

// A library's own kind of happening, counted once it is added to the table.
TEST_F(Counts, ALibrarysKindIsCountedFromWhatItRecords) {
  ScenarioVerbs verbs;
  // The kind must be in the table before the script is parsed, since the parser refuses kinds it
  // does not know.
  verbs.addCountKind("signal");
  // The second argument describes what follows the verb, here one word, which arrives as args[0].
  // Recording it under the kind's name is what makes it countable.
  verbs.addCommand("emit-signal", "word",
                   [](ScenarioContext& c) { Tally::record("signal", c.command().args[0]); });
  // The options hold a pointer, so the table must outlive the run.
  options_.verbs = &verbs;
  const ScenarioResult r = run(R"(
emit-signal kSplineAnimComplete
mark m
emit-signal kSplineAnimComplete
expect count signal kSplineAnimComplete 2
expect count signal kSplineAnimComplete since m 1
expect count signal kSplineEdited 0
)");
  EXPECT_FALSE(r.failed) << r.report;
  EXPECT_EQ(r.passed, 3);
  EXPECT_THROW(ScenarioScript::parse("expect count signal x 1\n", "t.scn"), ScenarioError)
      << "the built-in table alone knows no signals";
}

}  // namespace
}  // namespace eng::testing
