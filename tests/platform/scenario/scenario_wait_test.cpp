// wait-until: frames until an expectation holds, at most as many as the limit's seconds; work on
// other threads answers between frames, in wall time, without frames running meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/async/main_thread_dispatcher.h"
#include "platform/core/engine.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/scenario/scenario_verbs.h"
#include "platform/scene/scene_fixture.h"

namespace eng::testing {
namespace {

// Answers on a thread of its own after some milliseconds of wall time, as a web request does.
class SlowAnswer : public System {
 public:
  // The poster is taken when the system is built, so the worker thread uses only this member and
  // never has to look anything up in the engine.
  explicit SlowAnswer(Engine& e) : poster_(e.system<MainThreadDispatcher>().poster()) {}
  ~SlowAnswer() override {
    // Destroying a std::thread that is still joinable ends the program, and the worker also uses
    // this object's members, so the destructor waits for it.
    if (thread_.joinable()) thread_.join();
  }
  void ask(int ms, std::function<void()> answer) {
    // Assigning over a joinable std::thread would end the program too. A second question therefore
    // blocks until the first worker has finished.
    if (thread_.joinable()) thread_.join();
    // Set before the thread starts; set inside it, there would be a moment after ask() returns
    // when the system looks idle.
    running_ = true;
    thread_ = std::thread([this, ms, answer = std::move(answer)] {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      // Post first, then clear the flag: whoever reads false afterwards finds the answer already
      // queued. The other order would leave a gap with neither work running nor an answer waiting.
      poster_.post(answer);
      running_ = false;
    });
  }
  bool busyOffThread() const override { return running_; }

 private:
  MainThreadPoster poster_;
  std::thread thread_;
  std::atomic<bool> running_{false};
};

struct Asker : Component {
  static void describe(TypeBuilder& t) {
    t.field("answered", &Asker::answered).field("frames", &Asker::frames).op("Ask", &Asker::Ask);
  }
  bool answered = false;
  int frames = 0;
  void Ask(int ms) {
    // The callback holds a Ref instead of the raw pointer and tests it when it runs, since the
    // component may be gone by the time the answer arrives.
    engine().system<SlowAnswer>().ask(ms, [self = Ref<Asker>(this)] {
      if (Asker* a = self.get()) a->answered = true;
    });
  }

 protected:
  // Counts updates, which lets a script assert exactly how many frames ran.
  void onUpdate() override { ++frames; }
};

class Wait : public SceneFolderTest {
 protected:
  void SetUp() override {
    SceneFolderTest::SetUp();
    TypeRegistry& global = TypeRegistry::global();
    registerPlatformTypes(global);
    // SetUp runs before each test but the registry is shared by them all, so the type is added
    // behind a named once guard.
    if (global.once("scenario wait tests")) global.add<Asker>("Asker");
    write("Desk.json", R"({"objects": [{"name": "Desk", "components": [{"type": "Asker"}]}]})");
    useScenes({"Desk"});
    options_.scenesFolder = dir_.path().string();
  }
  ScenarioResult run(const std::string& text) {
    return ScenarioRunner(options_).run(ScenarioScript::parse(text, "t.scn"));
  }
  ScenarioOptions options_;
};

TEST_F(Wait, AnAnswerFromAnotherThreadComesOnTheNextFrameHoweverLongItTakes) {
  // 300 ms of wall time is 15 frames of 0.02 s; the wait spends it without running them.
  const ScenarioResult r = run(R"(
load Desk
frames 1
call /Desk Asker.Ask 300
wait-until field /Desk Asker.answered true within 0.1
expect field /Desk Asker.frames 2
)");
  EXPECT_FALSE(r.failed) << r.report;
  // The wait counts as one passed expectation and the last line as another. The frame count of 2
  // is the explicit frame plus the one that delivered the answer; the limit of 0.1 s is only 5
  // frames, so the 300 ms were not charged to it.
  EXPECT_EQ(r.passed, 2);
}

TEST_F(Wait, FramesRunUntilItHoldsAndNoFurther) {
  // The first wait already holds after loading, so it runs no frame and the count stays 0. The
  // second stops at the first frame where the count reaches 7, well before its limit of 1 s. The
  // word "expect" after wait-until may be written or left out.
  const ScenarioResult r = run(R"(
load Desk
wait-until field /Desk Asker.frames 0 within 1
expect field /Desk Asker.frames 0
wait-until expect field /Desk Asker.frames >= 7 within 1
expect field /Desk Asker.frames 7
)");
  EXPECT_FALSE(r.failed) << r.report;
  EXPECT_EQ(r.passed, 4);
}

TEST_F(Wait, AtTheLimitItFailsWithWhatItFoundLast) {
  const ScenarioResult r =
      run("load Desk\nwait-until field /Desk Asker.answered true within 0.1\n"
          "expect field /Desk Asker.frames 5\n");
  ASSERT_TRUE(r.failed);
  EXPECT_NE(r.report.find("t.scn:2: expectation failed: wait-until field /Desk Asker.answered "
                          "true within 0.1\n  expected: true, within 0.1 s\n"
                          "  actual:   false after 0.1 s\n"),
            std::string::npos)
      << r.report;
}

// The words before "within" are looked up as an expectation, which is why "frames", a plain
// command, is reported as "expect frames". Faults inside the wrapped expectation still carry the
// wait-until prefix and its line.
TEST_F(Wait, BadWaitsAreRefusedBeforeAnythingRuns) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"wait-until field /Desk Asker.answered true", "expected an expectation, then within S"},
      {"wait-until field /Desk Asker.answered true within", "then within S"},
      {"wait-until field /Desk Asker.answered true within soon", "expected a number, found soon"},
      {"wait-until field /Desk Asker.answered true within -1", "out of range"},
      {"wait-until frames 3 within 2", "unknown command \"expect frames\""},
      {"wait-until field /Desk within 2", "missing word"},
      {"wait-until count event \"A\" since m 1 within 2", "no mark m before this line"},
  };
  for (const Case& c : cases) {
    try {
      ScenarioScript::parse(std::string(c.line) + "\n", "t.scn");
      ADD_FAILURE() << c.line << " parsed";
    } catch (const ScenarioError& err) {
      EXPECT_NE(std::string(err.what()).find(c.error), std::string::npos) << err.what();
      EXPECT_NE(std::string(err.what()).find("t.scn:1: wait-until: "), std::string::npos)
          << err.what();
    }
  }
  // The last "within" is the one: the expectation's own words may hold it.
  const ScenarioScript s = ScenarioScript::parse(
      "wait-until text /Desk \"within reach\" within 2\nwait-until log within within 1\n", "t.scn");
  ASSERT_EQ(s.commands.size(), 2u);
  // The wrapped expectation is a command of its own, kept in inner with its full verb and args.
  EXPECT_EQ(s.commands[0].inner->verb, "expect text");
  EXPECT_EQ(s.commands[0].inner->args[1], "within reach");
  EXPECT_EQ(s.commands[1].inner->args[0], "within");
  // Each wait counts once; its inner expectation is not added on top.
  EXPECT_EQ(s.expectationCount(), 2);
}

}  // namespace
}  // namespace eng::testing
