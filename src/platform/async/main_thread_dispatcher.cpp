#include "platform/async/main_thread_dispatcher.h"

#include <exception>
#include <mutex>
#include <string>

#include "platform/async/main_loop_slices.h"
#include "platform/core/log.h"

namespace eng {

MainThreadDispatcher::MainThreadDispatcher(Engine&)
    : queue_(std::make_shared<detail::MainThreadQueue>()),
      poster_(queue_),
      mainThread_(std::this_thread::get_id()) {}

MainThreadDispatcher::~MainThreadDispatcher() {
  // Jobs still queued may hold handlers of objects that are gone with the engine: drop them
  // outside the lock, and refuse anything a worker posts from now on.
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(queue_->mutex);
    queue_->closed = true;
    dropped.swap(queue_->jobs);
  }
}

void MainThreadDispatcher::beforeUpdate() {
  MainLoopSlices::run(kSliceBudget);
  drain();
}

int MainThreadDispatcher::drain() {
  // A job that drains again would run jobs out of order: only the frame loop's drain runs them.
  if (draining_) return 0;
  draining_ = true;
  // The two buffers trade places each frame, so a steady flow of jobs allocates nothing.
  running_.clear();
  {
    std::lock_guard lock(queue_->mutex);
    running_.swap(queue_->jobs);
  }
  for (auto& job : running_) {
    try {
      job();
    } catch (const std::exception& e) {
      Log::error(std::string("main-thread job failed: ") + e.what());
    } catch (...) {
      Log::error("main-thread job failed");
    }
    job = nullptr;  // its captures go now, not a frame later
  }
  draining_ = false;
  return static_cast<int>(running_.size());
}

size_t MainThreadDispatcher::pending() const {
  std::lock_guard lock(queue_->mutex);
  return queue_->jobs.size();
}

}  // namespace eng
