/*
 * Runs posted jobs one at a time in posting order, on an owned thread looping in run() or as a
 * main-loop slice calling runOne(). Both take a job from the queue under mutex_ and call it
 * unlocked, so a job may post more. Destruction drops queued jobs and joins the thread, if there
 * is one.
 */
#include "platform/async/worker_thread.h"

#include "platform/async/main_loop_slices.h"

namespace eng {

WorkerThread::WorkerThread(bool ownThread) : sliced_(!ownThread) {
  if (sliced_) {
    slice_ = MainLoopSlices::add([this] { return runOne(); });
  } else {
    thread_ = std::thread([this] { run(); });
  }
}

bool WorkerThread::runOne() {
  std::function<void()> job;
  {
    std::lock_guard lock(mutex_);
    // A nested call from inside a job gets false, so sliced jobs never overlap.
    if (jobs_.empty() || inJob_) return false;
    job = std::move(jobs_.front());
    jobs_.pop_front();
    inJob_ = busy_ = true;
  }
  job();
  // Captures go before the lock is retaken: a destructor that posts would lock mutex_ again.
  job = nullptr;
  std::lock_guard lock(mutex_);
  inJob_ = busy_ = false;
  return !jobs_.empty();
}

WorkerThread::~WorkerThread() {
  if (sliced_) MainLoopSlices::remove(slice_);
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void WorkerThread::post(std::function<void()> job) {
  if (!job) return;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WorkerThread::waitIdle() {
  if (isWorkerThread()) return;
  if (sliced_) {
    while (runOne()) {
    }
    return;
  }
  std::unique_lock lock(mutex_);
  // busy_ covers the job already taken off the queue, so an empty queue alone is not idle.
  idle_.wait(lock, [this] { return (jobs_.empty() && !busy_) || stopping_; });
}

void WorkerThread::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) break;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    job();
    job = nullptr;  // the job's captures go here, off the lock
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
  busy_ = false;
  idle_.notify_all();
}

}  // namespace eng
