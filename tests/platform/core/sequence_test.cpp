/*
 * Checks at which point of a frame a sequence resumes, and what ends it. Runner's routines and its
 * onUpdate append to one shared trace, so the order of entries is the order of execution; the
 * tests start routines, step the engine by fixed deltas and compare the trace, mostly with the
 * "update" entries filtered out. Entries ending in a number carry the frame count at which they
 * were written. The last test uses Guarded instead, whose static counter can still be read once
 * the component is gone.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/sequence_scheduler.h"

namespace {

// Records, per frame, which steps of its routines ran.
class Runner : public eng::Component {
 public:
  std::vector<std::string> trace;
  bool flag = false;
  bool childResult = false;

  eng::Sequence<> Seconds(float s) {
    trace.push_back("begin");
    co_await eng::wait::seconds(s);
    trace.push_back("after@" + std::to_string(engine().time().frameCount()));
  }
  eng::Sequence<> RealSeconds(float s) {
    co_await eng::wait::realSeconds(s);
    trace.push_back("real@" + std::to_string(engine().time().frameCount()));
  }
  // Records before it waits, so f0 is written during startSequence and f1 in the first stepped
  // frame. A count of n gives n entries, and the routine ends on the resume after the last one.
  eng::Sequence<> Frames(int n) {
    for (int i = 0; i < n; ++i) {
      trace.push_back("f" + std::to_string(engine().time().frameCount()));
      co_await eng::wait::nextFrame();
    }
  }
  // The condition captures the component, so the sequence must not be polled after the component
  // has gone.
  eng::Sequence<> Until() {
    co_await eng::wait::until([this] { return flag; });
    trace.push_back("until@" + std::to_string(engine().time().frameCount()));
  }
  eng::Sequence<> Phases() {
    co_await eng::wait::endOfFrame();
    trace.push_back("eof");
    co_await eng::wait::fixedStep();
    trace.push_back("fixed");
  }
  eng::Sequence<bool> Child() {
    co_await eng::wait::seconds(0.05f);
    trace.push_back("child-done");
    co_return true;
  }
  eng::Sequence<bool> ImmediateChild() { co_return true; }
  // Takes one child that needs several frames and one that returns without waiting, so both ways
  // of handing a bool back through co_await are covered.
  eng::Sequence<> Parent() {
    childResult = co_await Child();
    trace.push_back("parent-got");
    const bool again = co_await ImmediateChild();
    trace.push_back(again ? "immediate-true" : "immediate-false");
  }
  eng::Sequence<> Throws() {
    co_await eng::wait::nextFrame();
    throw std::runtime_error("boom");
  }

 protected:
  void onUpdate() override { trace.push_back("update"); }
};

class Sequences : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::clear(); }
  eng::Engine e;
  Runner* r = e.createObject("R")->addComponent<Runner>();
  // Copies the trace without one label and keeps the order of the rest. An enabled Runner adds
  // "update" in each stepped frame, which would hide the entries a test is after.
  std::vector<std::string> without(const std::string& drop) {
    std::vector<std::string> out;
    for (auto& s : r->trace)
      if (s != drop) out.push_back(s);
    return out;
  }
};

TEST_F(Sequences, RunsToFirstWaitAtOnceThenAfterUpdates) {
  r->startSequence(r->Frames(3));
  EXPECT_EQ(r->trace, std::vector<std::string>{"f0"});
  e.advance(2, 0.02f);
  EXPECT_EQ(r->trace, (std::vector<std::string>{"f0", "update", "f1", "update", "f2"}));
}

// At 0.02 s a frame, 0.1 s takes five frames. The real wait ends in frame 5 despite the zero
// scale; the game wait gains nothing in the first ten frames and needs five more, ending in frame
// 15.
TEST_F(Sequences, GameSecondsStopUnderTimeScaleZeroRealSecondsDoNot) {
  r->startSequence(r->Seconds(0.1f));
  r->startSequence(r->RealSeconds(0.1f));
  e.time().setTimeScale(0);
  e.advance(10, 0.02f);
  EXPECT_EQ(without("update"), (std::vector<std::string>{"begin", "real@5"}));
  e.time().setTimeScale(1);
  e.advance(5, 0.02f);
  EXPECT_EQ(without("update"), (std::vector<std::string>{"begin", "real@5", "after@15"}));
}

TEST_F(Sequences, UntilConditionChecksEveryFrame) {
  r->startSequence(r->Until());
  e.advance(3, 0.02f);
  EXPECT_EQ(without("update").size(), 0u);
  r->flag = true;
  e.step(0.02f);
  EXPECT_EQ(without("update"), (std::vector<std::string>{"until@4"}));
}

TEST_F(Sequences, EndOfFrameAndFixedStepPhases) {
  r->startSequence(r->Phases());
  e.step(0.02f);
  EXPECT_EQ(without("update"), (std::vector<std::string>{"eof"}));
  e.time().setTimeScale(0);  // no fixed steps while paused
  e.advance(3, 0.02f);
  EXPECT_EQ(without("update"), (std::vector<std::string>{"eof"}));
  e.time().setTimeScale(1);
  e.step(0.02f);
  EXPECT_EQ(without("update"), (std::vector<std::string>{"eof", "fixed"}));
}

// The child waits 0.05 s: two frames give 0.04 s, too little, and the third gives 0.06 s. Its end,
// the parent's resumption and the immediate second child then follow in that order.
TEST_F(Sequences, WaitsForChildAndTakesItsResult) {
  r->startSequence(r->Parent());
  e.advance(2, 0.02f);
  EXPECT_FALSE(r->childResult);
  e.advance(2, 0.02f);
  EXPECT_TRUE(r->childResult);
  EXPECT_EQ(without("update"),
            (std::vector<std::string>{"child-done", "parent-got", "immediate-true"}));
}

// Disabling stops onUpdate but not the routine: f0 at the start plus f1 and f2 make three entries.
// Deactivating the object ends the routine for good, so the count is still three after
// reactivation.
TEST_F(Sequences, DeactivationStopsSequencesDisablingDoesNot) {
  auto h = r->startSequence(r->Frames(100));
  r->setEnabled(false);
  e.advance(2, 0.02f);
  EXPECT_TRUE(r->isRunning(h));
  EXPECT_EQ(without("update").size(), 3u);
  r->object().setActive(false);
  e.step(0.02f);
  EXPECT_FALSE(r->isRunning(h));
  r->object().setActive(true);
  e.advance(2, 0.02f);
  EXPECT_EQ(without("update").size(), 3u);
}

// Only the f0 written at the start remains after the stop, hence one entry. The second routine is
// ended by destroying its object, and the live count shows the scheduler holds neither.
TEST_F(Sequences, StopSequenceAndDestroyEndThem) {
  auto h = r->startSequence(r->Frames(100));
  r->stopSequence(h);
  e.advance(2, 0.02f);
  EXPECT_EQ(without("update").size(), 1u);
  r->startSequence(r->Frames(100));
  e.destroy(&r->object());
  e.advance(3, 0.02f);  // the frame must be gone without touching the freed component
  EXPECT_EQ(e.sequences().liveCount(), 0u);
}

// The exception does not escape from advance: its text goes to the log as an error and the
// sequence is dropped.
TEST_F(Sequences, AnErrorEndsTheSequenceWithALogEntry) {
  r->startSequence(r->Throws());
  e.advance(2, 0.02f);
  EXPECT_TRUE(eng::Log::contains("boom", eng::LogLevel::Error));
  EXPECT_EQ(e.sequences().liveCount(), 0u);
}

TEST_F(Sequences, CannotStartOnInactiveObject) {
  r->object().setActive(false);
  auto h = r->startSequence(r->Frames(2));
  EXPECT_FALSE(h);
  EXPECT_TRUE(eng::Log::contains("inactive", eng::LogLevel::Error));
}

}  // namespace

namespace {

// A routine whose frame holds something that touches its component when it goes: the frame must
// be destroyed while the component still exists (ASan reports it otherwise).
class Guarded : public eng::Component {
 public:
  struct Touch {
    Guarded* owner;
    // Writes through owner, which is valid only while the component is alive. This is what ties
    // the test to the order of destruction.
    ~Touch() {
      ++owner->released;
      ++releasedTotal;
    }
  };
  int released = 0;
  // Static so it outlives the components it counts; it keeps its value between runs, so the test
  // resets it first.
  static inline int releasedTotal = 0;
  // The loop never finishes, so t is destroyed only when the suspended coroutine frame itself is.
  eng::Sequence<> Hold() {
    Touch t{this};
    for (;;) co_await eng::wait::nextFrame();
  }
};

TEST(SequenceFrames, FramesGoBeforeTheirComponent) {
  Guarded::releasedTotal = 0;
  {
    eng::Engine e;
    auto* g = e.createObject("G")->addComponent<Guarded>();
    g->startSequence(g->Hold());
    e.step(0.02f);
    e.destroy(&g->object());
    e.step(0.02f);
    EXPECT_EQ(Guarded::releasedTotal, 1);
    // And through the engine's teardown.
    auto* h = e.createObject("H")->addComponent<Guarded>();
    // Left suspended on purpose: closing the scope destroys the engine with this sequence live,
    // which brings the total from 1 to 2.
    h->startSequence(h->Hold());
  }
  EXPECT_EQ(Guarded::releasedTotal, 2);
}

}  // namespace
