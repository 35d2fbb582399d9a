// The random source in scenario runs: seeded, so runs repeat, and traced draw by draw on request.
#include <gtest/gtest.h>

#include <regex>

#include "platform/core/random.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/scene/scene_fixture.h"

namespace eng::testing {
namespace {

struct Dice : Component {
  static void describe(TypeBuilder& t) {
    t.field("last", &Dice::last).op("Roll", &Dice::Roll).op("Spin", &Dice::Spin);
  }
  float last = 0;
  // The whole-number range leaves out its upper bound: range(1, 7) gives 1 to 6, as the pattern
  // [1-6] in the trace test expects.
  void Roll() { last = static_cast<float>(random().range(1, 7)); }
  void Spin() { last = random().range(0.5f, 2.0f); }
};

class RandomDraws : public SceneFolderTest {
 protected:
  void SetUp() override {
    SceneFolderTest::SetUp();
    TypeRegistry& global = TypeRegistry::global();
    registerPlatformTypes(global);
    if (global.once("scenario random tests")) global.add<Dice>("Dice");
    write("Table.json", R"({"objects": [{"name": "Dice", "components": [{"type": "Dice"}]}]})");
    useScenes({"Table"});
    options_.scenesFolder = dir_.path().string();
    options_.traceRandom = [this](const std::string& line) { traced_ += line + "\n"; };
  }
  // Clears the text first, so the result holds the draws of this one run and two results can be
  // compared whole.
  std::string trace(const std::string& text) {
    traced_.clear();
    const ScenarioResult r =
        ScenarioRunner(options_).run(ScenarioScript::parse(text, "t.scn", options_.verbs));
    EXPECT_FALSE(r.failed) << r.report;
    return traced_;
  }
  ScenarioOptions options_;
  std::string traced_;
};

TEST_F(RandomDraws, EachDrawIsTracedWithItsLineAndFrameAndRunsRepeat) {
  const std::string script = "load Table\ncall /Dice Roll\nframes 2\ncall /Dice Spin\n";
  const std::string first = trace(script);
  // Roll comes before any frame and Spin after two, while the draw number runs on across both.
  EXPECT_TRUE(std::regex_search(first, std::regex("^t\\.scn:2 frame 0: draw 1 range\\(1, 7\\) -> "
                                                  "[1-6]\nt\\.scn:4 frame 2: draw 2 range\\(0\\.5, "
                                                  "2\\) -> [0-9.]+\n$")))
      << first;
  EXPECT_EQ(trace(script), first) << "the same seed, the same draws";
  EXPECT_EQ(trace("seed 1\n" + script), trace("# no seed\n" + script))
      << "1 is the scenarios' seed";
  // Another seed: its own draws, counted again from the first.
  const std::string other = trace("seed 99\n" + script);
  EXPECT_NE(other, first);
  EXPECT_NE(other.find("t.scn:3 frame 0: draw 1 range(1, 7)"), std::string::npos) << other;
  EXPECT_EQ(trace("seed 99\n" + script), other);
}

TEST_F(RandomDraws, NoTraceIsLeftBehindTheRun) {
  trace("load Table\n");
  // The options still hold the callback, so the draw below would add a line if the run had left
  // its trace on the random source.
  traced_.clear();
  random().range(0, 10);
  EXPECT_EQ(traced_, "");
}

}  // namespace
}  // namespace eng::testing
