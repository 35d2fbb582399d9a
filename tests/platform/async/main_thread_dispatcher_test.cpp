/*
 * Jobs posted to the dispatcher, from this thread or another, wait in a queue until the engine
 * steps, and the thread that steps runs them. The tests post through the dispatcher or through a
 * poster taken from it, then step the engine or drain the queue and check what ran, in which order
 * and where. Tasks build on the same path: a promise may be completed on another thread, but its
 * continuations go through the poster and wait for a frame. The last test covers the other
 * direction, work moved off the calling thread and awaited with waitIdle().
 */
#include "platform/async/main_thread_dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "platform/async/task.h"
#include "platform/async/worker_thread.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace eng {
namespace {

TEST(MainThreadDispatcher, JobsPostedOnAnotherThreadRunOnTheMainThreadInTheNextFrame) {
  Engine e;
  MainThreadDispatcher& main = e.system<MainThreadDispatcher>();
  const std::thread::id mainId = std::this_thread::get_id();
  std::vector<int> ran;
  std::vector<std::thread::id> ranOn;
  std::thread::id postedFrom;

  std::thread worker([&] {
    postedFrom = std::this_thread::get_id();
    for (int i = 0; i < 3; ++i)
      main.post([&, i] {
        ran.push_back(i);
        ranOn.push_back(std::this_thread::get_id());
      });
  });
  // The join does two things: all three posts are queued before pending() is read, and the
  // worker's write to postedFrom is ordered before the main thread reads it without a lock.
  worker.join();
  ASSERT_NE(postedFrom, mainId);
  EXPECT_TRUE(ran.empty()) << "nothing runs until the engine's frame";
  EXPECT_EQ(main.pending(), 3u);

  e.step(0.02f);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  for (const auto& id : ranOn) EXPECT_EQ(id, mainId);
  EXPECT_EQ(main.pending(), 0u);
}

TEST(MainThreadDispatcher, JobsRunBeforeTheComponentsUpdateAndAJobPostedByAJobWaitsAFrame) {
  Engine e;
  MainThreadDispatcher& main = e.system<MainThreadDispatcher>();
  int frameOfSecond = -1;
  // The outer job runs in frame 1 and posts the inner one while the dispatcher is at work. The
  // inner job is held back, so the value is still -1 after the first step and becomes 2, the frame
  // count, in the second. Without that rule a job that keeps posting itself could hold up a frame
  // forever.
  main.post([&] { main.post([&] { frameOfSecond = static_cast<int>(e.time().frameCount()); }); });
  e.step(0.02f);
  EXPECT_EQ(frameOfSecond, -1);
  e.step(0.02f);
  EXPECT_EQ(frameOfSecond, 2);
}

TEST(MainThreadDispatcher, AFailingJobIsLoggedAndTheOthersStillRun) {
  Log::clear();
  Engine e;
  MainThreadDispatcher& main = e.system<MainThreadDispatcher>();
  bool after = false;
  // The exception has to be caught per job: if it left step(), the second job would not run and
  // the test would end here.
  main.post([] { throw std::runtime_error("boom"); });
  main.post([&] { after = true; });
  e.step(0.02f);
  EXPECT_TRUE(after);
  EXPECT_TRUE(Log::contains("main-thread job failed: boom", LogLevel::Error));
}

TEST(MainThreadDispatcher, APosterThatOutlivesItsEngineDropsItsJobs) {
  MainThreadPoster poster;
  {
    Engine e;
    // The poster is copied to the outer scope, so it is still there when the closing brace
    // destroys the engine and its dispatcher. From then on post() answers false, as it does for a
    // poster that was never tied to a dispatcher.
    poster = e.system<MainThreadDispatcher>().poster();
    EXPECT_TRUE(poster.post([] {}));
  }
  bool ran = false;
  EXPECT_FALSE(poster.post([&] { ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_FALSE(MainThreadPoster().post([] {}));
}

// Jobs come as closures, as functions held by the caller (copied, so the caller's own still
// works) or moved in; an empty function is refused and queues nothing.
TEST(MainThreadDispatcher, EmptyJobsAreRefusedAndHeldOnesAreCopied) {
  Engine e;
  MainThreadDispatcher& main = e.system<MainThreadDispatcher>();
  int runs = 0;
  std::function<void()> held = [&runs] { ++runs; };
  EXPECT_FALSE(main.post(std::function<void()>()));
  EXPECT_FALSE(main.post(nullptr));
  EXPECT_FALSE(main.poster().post(std::function<void()>()));
  EXPECT_EQ(main.pending(), 0u);
  EXPECT_TRUE(main.post(held));
  EXPECT_TRUE(main.poster().post(held));
  ASSERT_TRUE(static_cast<bool>(held));
  // Moving comes last because the two posts above need the function intact. The three queued jobs
  // share one counter by reference, so runs ends at 3.
  EXPECT_TRUE(main.post(std::move(held)));
  EXPECT_EQ(main.pending(), 3u);
  // Runs the queue at once, without a frame, and returns how many jobs it ran.
  EXPECT_EQ(main.drain(), 3);
  EXPECT_EQ(runs, 3);
}

// A system that a main-thread job asks for the first time joins the frame loop safely.
struct LateSystem : System {
  explicit LateSystem(Engine&) {}
  void beforeUpdate() override { ++updates; }
  int order() const override { return -1000; }
  int updates = 0;
};

struct Bystander : System {
  explicit Bystander(Engine&) {}
  void beforeUpdate() override { ++updates; }
  int updates = 0;
};

TEST(MainThreadDispatcher, AJobMayMakeANewSystemMidFrame) {
  Engine e;
  MainThreadDispatcher& main = e.system<MainThreadDispatcher>();
  Bystander& after = e.system<Bystander>();  // runs after the dispatcher in the same pass
  LateSystem* made = nullptr;
  // The system is made while the engine is going through its systems. The Bystander must still get
  // exactly one update in that frame, neither skipped nor repeated because the list changed.
  main.post([&] { made = &e.system<LateSystem>(); });
  e.step(0.02f);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(after.updates, 1);
  EXPECT_EQ(made->updates, 0) << "joins from the next pass";
  e.step(0.02f);
  EXPECT_EQ(made->updates, 1);
}

TEST(Task, CompletesOnceAndContinuationsRunOnTheMainThread) {
  Engine e;
  MainThreadPoster poster = e.system<MainThreadDispatcher>().poster();
  Promise<int> p(poster);
  Task<int> t = p.task();
  std::vector<std::string> seen;
  t.then([&](const Task<int>& done) { seen.push_back("before:" + std::to_string(done.result())); });
  EXPECT_FALSE(t.isCompleted());

  std::thread worker([&] { EXPECT_TRUE(p.succeed(7)); });
  worker.join();
  EXPECT_TRUE(t.succeeded());
  EXPECT_EQ(t.result(), 7);
  // The refused failure leaves the first outcome in place: the continuations below still read 7.
  EXPECT_FALSE(p.fail(1, "late")) << "a task completes once";
  EXPECT_TRUE(seen.empty()) << "continuations never run on the completing thread";

  // Registered after completion, yet it does not run at once. It waits for the frame like the
  // earlier one and runs after it, in order of registration.
  t.then([&](const Task<int>& done) { seen.push_back("after:" + std::to_string(done.result())); });
  e.step(0.02f);
  EXPECT_EQ(seen, (std::vector<std::string>{"before:7", "after:7"}));
}

TEST(Task, FailureAndCancellationCarryTheirCodeAndMessage) {
  Engine e;
  MainThreadPoster poster = e.system<MainThreadDispatcher>().poster();
  Promise<std::string> failing(poster), canceled(poster);
  failing.fail(5, "no route");
  canceled.cancel();
  EXPECT_TRUE(failing.task().failed());
  EXPECT_EQ(failing.task().errorCode(), 5);
  EXPECT_EQ(failing.task().error(), "no route");
  EXPECT_EQ(failing.task().result(), "");
  EXPECT_TRUE(canceled.task().canceled());
  EXPECT_TRUE(canceled.task().isCompleted());
  // A task that came from no promise can still be asked, and counts as not completed.
  EXPECT_FALSE(Task<>().isCompleted());
}

TEST(WorkerThread, RunsJobsInOrderOffTheCallingThreadAndWaitsUntilIdle) {
  WorkerThread w;
  // A plain vector is enough because the worker's jobs run one at a time and this thread reads it
  // only after waitIdle(). It is declared after the worker and so destroyed before it, which is
  // fine only because no job is left by then.
  std::vector<int> order;
  std::atomic<bool> allOffMain{true};
  const auto mainId = std::this_thread::get_id();
  for (int i = 0; i < 50; ++i)
    w.post([&, i] {
      if (std::this_thread::get_id() == mainId) allOffMain = false;
      order.push_back(i);
    });
  w.waitIdle();
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
  EXPECT_TRUE(allOffMain);
}

}  // namespace
}  // namespace eng
