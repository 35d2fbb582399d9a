#pragma once
// A pending operation of a platform service (a fetch, a review request, a web GET) and the side
// that completes it.
//
// Contract:
// - A task completes once: succeeded with a value, failed with a code and a message, or
//   canceled. Later completions are ignored (complete* return false).
// - Status, result and error may be read from any thread; a poll once per frame is the usual way
//   (isCompleted()).
// - then() runs its function on the main thread, through the engine's MainThreadDispatcher: at
//   the drain after the task completed (after the call, when it already had). Never inside
//   complete*, never on the completing thread.
// - A task made without a promise (Task<T>{}) is never completed.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/async/main_thread_dispatcher.h"

namespace eng {

enum class TaskStatus { Pending, Succeeded, Failed, Canceled };

template <class T = std::monostate>
class Task {
 public:
  Task() = default;

  TaskStatus status() const {
    if (!state_) return TaskStatus::Pending;
    std::lock_guard lock(state_->mutex);
    return state_->status;
  }
  bool isCompleted() const { return status() != TaskStatus::Pending; }
  bool succeeded() const { return status() == TaskStatus::Succeeded; }
  bool failed() const { return status() == TaskStatus::Failed; }
  bool canceled() const { return status() == TaskStatus::Canceled; }

  // The value once succeeded; T{} before and otherwise.
  T result() const {
    if (!state_) return T{};
    std::lock_guard lock(state_->mutex);
    return state_->value;
  }
  // 0 unless failed.
  int errorCode() const {
    if (!state_) return 0;
    std::lock_guard lock(state_->mutex);
    return state_->code;
  }
  std::string error() const {
    if (!state_) return {};
    std::lock_guard lock(state_->mutex);
    return state_->message;
  }

  void then(std::function<void(const Task&)> fn) const {
    if (!state_ || !fn) return;
    std::unique_lock lock(state_->mutex);
    if (state_->status == TaskStatus::Pending) {
      state_->continuations.push_back(std::move(fn));
      return;
    }
    lock.unlock();
    Task self = *this;
    state_->poster.post([self, f = std::move(fn)] { f(self); });
  }

  bool sameAs(const Task& other) const { return state_ == other.state_; }

 private:
  template <class>
  friend class Promise;
  struct State {
    std::mutex mutex;
    TaskStatus status = TaskStatus::Pending;
    T value{};
    int code = 0;
    std::string message;
    std::vector<std::function<void(const Task&)>> continuations;
    MainThreadPoster poster;
  };
  explicit Task(std::shared_ptr<State> s) : state_(std::move(s)) {}
  std::shared_ptr<State> state_;
};

template <class T = std::monostate>
class Promise {
 public:
  // Continuations reach the main thread through `poster`.
  explicit Promise(MainThreadPoster poster) : state_(std::make_shared<State>()) {
    state_->poster = std::move(poster);
  }

  Task<T> task() const { return Task<T>(state_); }
  bool isCompleted() const { return task().isCompleted(); }

  bool succeed(T value = T{}) { return complete(TaskStatus::Succeeded, std::move(value), 0, {}); }
  bool fail(int code, std::string message) {
    return complete(TaskStatus::Failed, T{}, code, std::move(message));
  }
  bool cancel() { return complete(TaskStatus::Canceled, T{}, 0, "canceled"); }

 private:
  using State = typename Task<T>::State;

  bool complete(TaskStatus status, T value, int code, std::string message) {
    std::vector<std::function<void(const Task<T>&)>> continuations;
    {
      std::lock_guard lock(state_->mutex);
      if (state_->status != TaskStatus::Pending) return false;
      state_->value = std::move(value);
      state_->code = code;
      state_->message = std::move(message);
      state_->status = status;
      continuations.swap(state_->continuations);
    }
    const Task<T> done(state_);
    for (auto& f : continuations) state_->poster.post([done, f = std::move(f)] { f(done); });
    return true;
  }

  std::shared_ptr<State> state_;
};

}  // namespace eng
