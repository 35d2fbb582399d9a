// A top-level sequence's task: its result read by the caller, awaited from another sequence, and
// what a stopped, failed or never-started sequence leaves.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

class Worker : public eng::Component {
 public:
  // Started outside a step, it runs up to its first wait at once, then resumes once per frame:
  // CountTo(2) started at frame 0 returns 2 * 10 = 20 in frame 2.
  eng::Sequence<int> CountTo(int frames) {
    for (int i = 0; i < frames; ++i) co_await eng::wait::nextFrame();
    co_return frames * 10;
  }
  // Has no wait, so the result is there as soon as startSequence returns, before any frame is
  // stepped.
  eng::Sequence<std::string> Immediate() { co_return std::string("now"); }
  eng::Sequence<int> Fails() {
    co_await eng::wait::nextFrame();
    throw std::runtime_error("no fuel");
  }
  eng::Sequence<> Forever() {
    for (;;) co_await eng::wait::nextFrame();
  }

  // Waits for another component's sequence.
  std::optional<int> got;
  // Starts true so that reading false later proves the waiter resumed and wrote it.
  bool voidCompleted = true;
  long resumedFrame = -1;
  // Awaiting a task yields an optional, so an ending without a result overwrites got with an empty
  // value instead of leaving the old one.
  eng::Sequence<> WaitFor(eng::SequenceTask<int> other) {
    got = co_await other;
    resumedFrame = engine().time().frameCount();
  }
  eng::Sequence<> WaitForVoid(eng::SequenceTask<> other) { voidCompleted = co_await other; }
};

class SequenceTasks : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::clear(); }
  eng::Engine e;
  // The default initialisers run in declaration order, so e has to stay above both workers. They
  // also run before SetUp, which therefore clears the log after the objects are made.
  Worker* w = e.createObject("W")->addComponent<Worker>();
  Worker* waiter = e.createObject("Waiter")->addComponent<Worker>();
};

TEST_F(SequenceTasks, TheCallerReadsTheResultOnceItIsDone) {
  eng::SequenceTask<int> t = w->startSequence(w->CountTo(2));
  EXPECT_FALSE(t.done());
  EXPECT_EQ(t.result(), nullptr);
  EXPECT_TRUE(w->isRunning(t)) << "the task is the sequence's handle too";
  e.advance(2, 0.02f);
  ASSERT_TRUE(t.done());
  EXPECT_TRUE(t.completed());
  ASSERT_NE(t.result(), nullptr);
  EXPECT_EQ(*t.result(), 20);

  auto now = w->startSequence(w->Immediate());
  ASSERT_NE(now.result(), nullptr);
  EXPECT_EQ(*now.result(), "now");
}

TEST_F(SequenceTasks, AnotherSequenceWaitsForTheResult) {
  auto t = w->startSequence(w->CountTo(3));
  waiter->startSequence(waiter->WaitFor(t));
  e.advance(2, 0.02f);
  EXPECT_FALSE(waiter->got.has_value());
  e.step(0.02f);  // t returns in frame 3's frame-wait phase; the waiter, started later, looks next
  ASSERT_TRUE(waiter->got.has_value());
  EXPECT_EQ(*waiter->got, 30);
  EXPECT_EQ(waiter->resumedFrame, 3);

  // Awaiting a task that has ended already does not wait.
  waiter->got.reset();
  // No frame is stepped before the check that follows: the sequence runs through its await inside
  // startSequence.
  waiter->startSequence(waiter->WaitFor(t));
  EXPECT_EQ(waiter->got, 30);
}

TEST_F(SequenceTasks, EndingsWithoutAResultLeaveNoneForTheCallerAndTheWaiter) {
  struct Case {
    const char* how;
    std::function<void(eng::SequenceTask<int>&)> end;
  };
  // The lambdas reach w through the fixture, so each uses the worker current when it is called,
  // not the one that existed when the table was built.
  const Case cases[] = {
      {"stopped", [&](eng::SequenceTask<int>& t) { w->stopSequence(t); }},
      {"all stopped", [&](eng::SequenceTask<int>&) { w->stopAllSequences(); }},
      {"object deactivated", [&](eng::SequenceTask<int>&) { w->object().setActive(false); }},
      {"component destroyed", [&](eng::SequenceTask<int>&) { e.destroy(w); }},
  };
  for (const Case& c : cases) {
    // A fresh worker per round, because some endings leave the former one inactive or destroyed.
    w = e.createObject("W")->addComponent<Worker>();
    // A stale value, so an empty got afterwards can only come from the waiter having resumed.
    waiter->got = 123;
    auto t = w->startSequence(w->CountTo(100));
    waiter->startSequence(waiter->WaitFor(t));
    e.step(0.02f);
    c.end(t);
    e.advance(2, 0.02f);
    EXPECT_TRUE(t.done()) << c.how;
    EXPECT_FALSE(t.completed()) << c.how;
    EXPECT_EQ(t.result(), nullptr) << c.how;
    EXPECT_FALSE(waiter->got.has_value()) << c.how << ": the waiter resumes with none";
    // Asked through the waiter, since w no longer exists after the last case.
    EXPECT_FALSE(waiter->isRunning(t)) << c.how;
  }
}

// The throw comes in frame 1, after the start has already returned a task. A refused start returns
// a task that tests false yet reads as done, so a caller that polls done() does not wait forever.
TEST_F(SequenceTasks, AFailedOrRefusedSequenceEndsWithoutAResult) {
  auto failed = w->startSequence(w->Fails());
  e.advance(2, 0.02f);
  EXPECT_TRUE(failed.done());
  EXPECT_FALSE(failed.completed());
  EXPECT_TRUE(eng::Log::contains("no fuel"));

  w->object().setActive(false);
  auto refused = w->startSequence(w->CountTo(1));
  EXPECT_FALSE(refused) << "no sequence was started";
  EXPECT_TRUE(refused.done());
  EXPECT_EQ(refused.result(), nullptr);
}

TEST_F(SequenceTasks, AVoidTaskTellsWhetherItCompleted) {
  auto forever = w->startSequence(w->Forever());
  waiter->startSequence(waiter->WaitForVoid(forever));
  e.step(0.02f);
  w->stopSequence(forever);
  e.advance(2, 0.02f);
  EXPECT_FALSE(waiter->voidCompleted);
}

// The task is declared outside the engine's scope and read after the engine is gone, with 50
// frames of waiting barely begun. Its ending must be recorded somewhere that does not die with the
// engine.
TEST(SequenceTaskLifetime, ATaskOutlivesItsEngine) {
  eng::SequenceTask<int> t;
  {
    eng::Engine e;
    Worker* w = e.createObject("W")->addComponent<Worker>();
    t = w->startSequence(w->CountTo(50));
  }
  EXPECT_TRUE(t.done());
  EXPECT_FALSE(t.completed());
}

}  // namespace
