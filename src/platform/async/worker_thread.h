#pragma once
// One background thread that runs jobs in the order they were posted. The SDK stand-ins raise
// their events on it, as the real SDKs raise theirs off the main thread.
//
// waitIdle() returns once every job posted before it has
// run (the ad stand-in uses it so that a run repeats exactly, frame for frame). Destruction lets
// the running job finish, drops the ones still queued and joins the thread. Thread-safe.
//
// Without a thread of its own (the default where the build has no threads) the jobs run one a
// piece in the main loop's slices (main_loop_slices.h), and waitIdle() runs the waiting ones
// there and then; the order and the contract are the same.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/async/threads_available.h"

namespace eng {

class WorkerThread {
 public:
  explicit WorkerThread(bool ownThread = kThreadsAvailable);
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  void post(std::function<void()> job);
  // Never call from a job of this worker (it would wait for itself): such a call returns at once.
  void waitIdle();
  bool isWorkerThread() const {
    return sliced_ ? inJob_ : std::this_thread::get_id() == thread_.get_id();
  }

 private:
  void run();
  bool runOne();  // without a thread: the oldest job, if any; true when more wait

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
  bool sliced_ = false;
  bool inJob_ = false;
  int slice_ = 0;
};

}  // namespace eng
