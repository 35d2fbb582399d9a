// Comparisons in `expect field`: against numbers, against other fields, and small sums of them.
#include <gtest/gtest.h>

#include "platform/scenario/scenario_runner.h"
#include "platform/scenario/scenario_verbs.h"
#include "platform/scene/scene_fixture.h"

namespace eng::testing {
namespace {

struct Gauge : Component {
  static void describe(TypeBuilder& t) {
    t.field("speed", &Gauge::speed)
        .field("burned", &Gauge::burned)
        .field("turns", &Gauge::turns)
        .field("name", &Gauge::name)
        .field("where", &Gauge::where);
  }
  // As a double this float is about 97.5999985, a little under 97.6, yet the tests want it not to
  // be below 97.6. Comparing the raw widened values would make the `< 97.6` row hold.
  float speed = 97.6f;
  float burned = 0.6f;
  int turns = 1000;
  std::string name = "van";
  Vec3 where{1, 2, 3};
};

// Gives each test a folder with one scene, Dash, and options that point the runner at it.
class Compare : public SceneFolderTest {
 protected:
  void SetUp() override {
    SceneFolderTest::SetUp();
    TypeRegistry& global = TypeRegistry::global();
    registerPlatformTypes(global);
    // The global registry outlives a test while SetUp runs before each one, so once() lets Gauge
    // be added a single time per process.
    if (global.once("scenario compare tests")) global.add<Gauge>("Gauge");
    // Twin differs from Van in speed alone, 12 against 97.6, so name and where compare equal
    // between the two. Speed's text reads as a number, Label's does not.
    write("Dash.json", R"({"objects": [
      {"name": "Van", "components": [{"type": "Gauge"}]},
      {"name": "Twin", "components": [{"type": "Gauge", "name": "van", "speed": 12}]},
      {"name": "Speed", "components": [{"type": "Text", "text": "97"}]},
      {"name": "Label", "components": [{"type": "Text", "text": "97 km/h"}]}]})");
    useScenes({"Dash"});
    options_.scenesFolder = dir_.path().string();
  }
  // The text under test follows `load Dash`, so its first line is reported as t.scn:2.
  ScenarioResult run(const std::string& line) {
    return ScenarioRunner(options_).run(ScenarioScript::parse("load Dash\n" + line, "t.scn"));
  }
  ScenarioOptions options_;
};

TEST_F(Compare, EachOperatorAgainstNumbersFieldsAndSums) {
  struct Case {
    const char* line;
    bool holds;
  } cases[] = {
      {"expect field /Van Gauge.speed < 98", true},
      {"expect field /Van Gauge.speed < 97.6", false},
      {"expect field /Van Gauge.speed <= 97.6", true},
      {"expect field /Van Gauge.speed > 97", true},
      {"expect field /Van Gauge.speed >= 98", false},
      {"expect field /Van Gauge.speed == 97.6", true},
      {"expect field /Van Gauge.speed != 97.6", false},
      {"expect field /Van Gauge.speed != 3", true},
      {"expect field /Van Gauge.turns == 1000", true},
      // A text that holds a number compares as the number: the HUD's speed against the van's.
      {"expect field /Speed Text.text <= /Van Gauge.speed", true},
      {"expect field /Speed Text.text > /Van Gauge.speed - 1", true},
      {"expect field /Speed Text.text == /Van Gauge.speed", false},
      // Products before sums, left to right: 0.6 == 1000 * 0.0006, 1.6 - 1 == 0.6.
      {"expect field /Van Gauge.burned == /Van Gauge.turns * 0.0006", true},
      {"expect field /Van Gauge.burned == 1.6 - /Van Gauge.turns / 1000", true},
      {"expect field /Van Gauge.burned == 2 - 1 - 0.4", true},
      {"expect field /Van Gauge.burned == 0.3 * 4 / 2", true},
      {"expect field /Van Gauge.speed > /Twin Gauge.speed * 8", true},
      // == and != with a lone field compare values that are not both numbers as values.
      {"expect field /Van Gauge.name == /Twin Gauge.name", true},
      {"expect field /Van Gauge.where != /Twin Gauge.where", false},
      {"expect field /Label Text.text != /Speed Text.text", true},
  };
  for (const Case& c : cases) {
    const ScenarioResult r = run(std::string(c.line) + "\n");
    EXPECT_EQ(r.failed, !c.holds) << c.line << "\n" << r.report;
  }
}

TEST_F(Compare, EqualityUsesTheToleranceOrderingDoesNot) {
  // 97 and 97.6 differ by 0.6, more than the 0.5 set, and must still count as equal, so the
  // tolerance is not a bare limit on the difference. The next line shows that `<` takes no account
  // of it.
  EXPECT_FALSE(run("tolerance 0.5\nexpect field /Speed Text.text == /Van Gauge.speed\n").failed);
  EXPECT_TRUE(run("tolerance 0.5\nexpect field /Van Gauge.speed < 97.6\n").failed);
}

TEST_F(Compare, AMissShowsBothSidesAndTheFieldsRead) {
  // 1000 * 0.0006 is 0.6, and 62 - 0.6 is 61.4. The report writes out the sum with the value read
  // before its path, and prints burned with nine significant digits, which shows the float's
  // rounding.
  const ScenarioResult r = run("expect field /Van Gauge.burned > 62 - /Van Gauge.turns * 0.0006\n");
  ASSERT_TRUE(r.failed);
  EXPECT_NE(r.report.find("  expected: > 61.4 (62 - 1000 (/Van Gauge.turns) * 0.0006)\n"
                          "  actual:   0.600000024\n"),
            std::string::npos)
      << r.report;
}

// These sides cannot be compared at all, so the line must end as a failed command, not as a failed
// expectation. The last row divides 1000 by 0: the result is refused instead of being compared as
// infinity.
TEST_F(Compare, WhatIsNotANumberFailsTheLine) {
  struct Case {
    const char* line;
    const char* reason;
  } cases[] = {
      {"expect field /Label Text.text < 100", "the value is \"97 km/h\", not a number"},
      {"expect field /Van Gauge.speed > /Label Text.text", "is \"97 km/h\", not a number"},
      {"expect field /Van Gauge.speed > /Nobody Gauge.speed", "no object at /Nobody"},
      {"expect field /Van Gauge.speed > /Twin Gauge.nope", "Gauge has no field \"nope\""},
      {"expect field /Van Gauge.speed < /Van Gauge.turns / 0", "is not a finite number"},
  };
  for (const Case& c : cases) {
    const ScenarioResult r = run(std::string(c.line) + "\n");
    ASSERT_TRUE(r.failed) << c.line;
    EXPECT_NE(r.report.find("t.scn:2: command failed"), std::string::npos) << r.report;
    EXPECT_NE(r.report.find(c.reason), std::string::npos) << c.line << "\n" << r.report;
  }
}

TEST_F(Compare, BadComparisonsAreRefusedBeforeAnythingRuns) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"expect field /Van Gauge.speed <", "< what?"},
      {"expect field /Van Gauge.speed < fast", "expected a number or a field"},
      {"expect field /Van Gauge.speed < /Van", "after /Van, expected Component.field"},
      {"expect field /Van Gauge.speed < 3 4", "expected + - * or / between"},
      {"expect field /Van Gauge.speed < 3 +", "a number or a field must follow +"},
      {"expect field /Van Gauge.speed < 3 % 2", "expected + - * or / between"},
      {"expect field /Van Gauge.speed =< 3", "not a JSON value"},
  };
  // The last row's =< is not an operator, so the rest of the line is taken as a plain value to
  // expect, and reading that as JSON fails.
  for (const Case& c : cases) {
    try {
      ScenarioScript::parse(std::string(c.line) + "\n", "t.scn");
      ADD_FAILURE() << c.line << " parsed";
    } catch (const ScenarioError& err) {
      EXPECT_NE(std::string(err.what()).find(c.error), std::string::npos) << err.what();
      EXPECT_NE(std::string(err.what()).find("t.scn:1: expect field: "), std::string::npos)
          << err.what();
    }
  }
}

}  // namespace
}  // namespace eng::testing
