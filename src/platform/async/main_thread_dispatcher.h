#pragma once
// The one way back to the main thread. SDK stand-ins and game code that receive events on other
// threads post a job here; the engine runs the queued jobs once per frame on the main thread,
// before the components' onUpdate, so every handler that touches scenes or UI runs where the
// engine runs.
//
// Contract:
// - post() may be called from any thread, also after the engine is gone (the job is dropped).
// - Each frame's drain runs the jobs that were queued when it began, in the order they were
//   posted. Jobs posted by a running job (or by another thread during the drain) wait for the
//   next frame, so a job that posts itself cannot stall a frame.
// - A job that throws is logged as an error and the others still run.
// - Systems that raise events (the ad, review and remote-configuration stand-ins) run their frame
//   work before the drain (order() below theirs), so an event raised in a frame is handled in it.
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/system.h"

namespace eng {

class Engine;

namespace detail {
struct MainThreadQueue {
  std::mutex mutex;
  std::vector<std::function<void()>> jobs;
  bool closed = false;
};
}  // namespace detail

// A copyable handle for worker threads. It keeps only the queue alive, never the engine.
class MainThreadPoster {
 public:
  MainThreadPoster() = default;
  // False when there is no queue or the engine has been destroyed (the job is dropped), and for
  // an empty job. The job is made in its place in the queue: posting is a lock and a store.
  template <class F>
  bool post(F&& job) const {
    if constexpr (requires { static_cast<bool>(job); })
      if (!static_cast<bool>(job)) return false;
    if (!queue_) return false;
    std::lock_guard lock(queue_->mutex);
    if (queue_->closed) return false;
    queue_->jobs.emplace_back(std::forward<F>(job));
    return true;
  }

 private:
  friend class MainThreadDispatcher;
  explicit MainThreadPoster(std::shared_ptr<detail::MainThreadQueue> q) : queue_(std::move(q)) {}
  std::shared_ptr<detail::MainThreadQueue> queue_;
};

class MainThreadDispatcher : public System {
 public:
  // Drains after the SDK stand-ins' frame work and before every other system.
  static constexpr int kOrder = -100;

  explicit MainThreadDispatcher(Engine& e);
  ~MainThreadDispatcher() override;

  template <class F>
  bool post(F&& job) const {
    return poster_.post(std::forward<F>(job));
  }
  MainThreadPoster poster() const { return poster_; }

  // Runs the jobs queued now; returns how many ran. The engine calls it every frame; a call from
  // inside a job does nothing.
  int drain();
  // Jobs waiting for the next drain.
  size_t pending() const;
  // The thread that made the engine's dispatcher: the one that runs the frame loop.
  bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

  // The main loop's slices of background work (a build without threads) run first, within
  // this budget, so what they post is handled in the same frame.
  static constexpr std::chrono::microseconds kSliceBudget{4000};
  void beforeUpdate() override;
  int order() const override { return kOrder; }

 private:
  std::shared_ptr<detail::MainThreadQueue> queue_;
  MainThreadPoster poster_;
  std::thread::id mainThread_;
  std::vector<std::function<void()>> running_;
  bool draining_ = false;
};

}  // namespace eng
