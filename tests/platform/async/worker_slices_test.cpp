// A worker without a thread of its own, as in the build without threads: its jobs run in the
// main loop's slices within the frame's budget, in order, and waitIdle() runs the rest at once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/main_loop_slices.h"
#include "platform/async/worker_thread.h"

namespace {

using namespace std::chrono_literals;

TEST(WorkerSlices, JobsRunInOrderOnTheMainLoopAndWaitIdleFinishesThem) {
  std::vector<int> ran;
  const auto caller = std::this_thread::get_id();
  bool sameThread = true;
  {
    eng::WorkerThread worker(false);
    for (int i = 0; i < 3; ++i)
      worker.post([&, i] {
        ran.push_back(i);
        sameThread = sameThread && std::this_thread::get_id() == caller;
        EXPECT_TRUE(worker.isWorkerThread());
      });
    EXPECT_TRUE(ran.empty()) << "a post runs nothing by itself";
    EXPECT_FALSE(worker.isWorkerThread());
    eng::MainLoopSlices::run(0us);  // a spent budget still lets each slice run once
    EXPECT_EQ(ran, (std::vector<int>{0}));
    eng::MainLoopSlices::run(1s);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    worker.post([&] { ran.push_back(3); });
    worker.post([&] {
      ran.push_back(4);
      worker.waitIdle();  // from a job: returns at once, as with a thread
    });
    worker.waitIdle();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    worker.post([&] { ran.push_back(99); });
  }
  EXPECT_TRUE(sameThread);
  EXPECT_EQ(eng::MainLoopSlices::count(), 0u) << "a destroyed worker leaves no slice behind";
  eng::MainLoopSlices::run(1s);
  EXPECT_EQ(ran.size(), 5u) << "jobs still queued at destruction are dropped";
}

TEST(WorkerSlices, TheBudgetStopsLongWorkAndEverySourceGetsItsTurn) {
  std::string order;
  int aLeft = 5, bLeft = 5;
  const int a = eng::MainLoopSlices::add([&] {
    order += 'a';
    std::this_thread::sleep_for(2ms);
    return --aLeft > 0;
  });
  const int b = eng::MainLoopSlices::add([&] {
    order += 'b';
    return --bLeft > 0;
  });
  eng::MainLoopSlices::run(1ms);
  EXPECT_EQ(order, "ab") << "one piece each, then the spent budget ends the frame";
  eng::MainLoopSlices::run(1s);
  EXPECT_EQ(order, "ababababab");
  EXPECT_EQ(eng::MainLoopSlices::run(1s), 2) << "slices with nothing to do are asked once";
  eng::MainLoopSlices::remove(a);
  eng::MainLoopSlices::remove(b);
}

TEST(WorkerSlices, ASliceMayRemoveItselfWhileItRuns) {
  int runs = 0;
  int id = 0;
  id = eng::MainLoopSlices::add([&] {
    ++runs;
    eng::MainLoopSlices::remove(id);
    return true;
  });
  eng::MainLoopSlices::run(1s);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(eng::MainLoopSlices::count(), 0u);
}

}  // namespace
