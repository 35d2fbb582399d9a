#pragma once
// Timed sequences: resumable routines of the frame loop, written as C++20 coroutines.
//
//   eng::Sequence<> Door::OpenSlowly() {
//     for (int i = 0; i < 10; ++i) {
//       angle += 9;
//       co_await eng::wait::seconds(0.1f);   // game time: stops while the time scale is 0
//     }
//     bool stopped = co_await StopVehicle();  // runs another sequence and takes its result
//   }
//   startSequence(OpenSlowly());
//
// A sequence belongs to the component that started it: it ends when that component is destroyed
// or its object is deactivated (disabling the component alone does not end it). It runs at once
// up to its first wait, and afterwards only at its waits, in these phases of the frame:
//   wait::nextFrame()        after the per-frame updates of the next frame
//   wait::seconds(s)         same phase, on the first frame whose game time reaches start + s
//   wait::realSeconds(s)     same phase, by real (unscaled) time: runs during a pause
//   wait::until(cond)        same phase, on the first later frame where cond() is true
//   wait::endOfFrame()       after the late updates of this frame
//   wait::fixedStep()        after the next fixed step's physics
//   co_await load            an asynchronous scene load (Engine::loadSceneAsync): resumes once,
//                            right after the load finished or failed (engine.h, "Scene loads"),
//                            with a copy of the load's record; at once if it already finished
//   co_await task            another top-level sequence's task: resumes in the frame-wait phase
//                            of the first later frame that finds it ended, with its result
//
// startSequence gives a SequenceTask: the sequence's handle, and what it leaves behind. Once it
// has ended, result() is its returned value, or none when it was stopped, lost its component or
// failed. The task may be kept after the sequence and its component are gone.
// Member coroutines capture `this` safely: the sequence never outlives its component. Lambdas
// must not be coroutines here (their captures would dangle).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/core/async_load.h"

namespace eng {

class Component;
class SequenceScheduler;
struct SequenceNode;

enum class WaitKind : uint8_t {
  Frame,
  EndOfFrame,
  FixedStep,
  Seconds,
  RealSeconds,
  Until,
  Child,
  Load
};

struct SequenceHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(const SequenceHandle&, const SequenceHandle&) = default;
};

// What a top-level sequence leaves for its task; shared, so it outlives the sequence.
struct SequenceStateBase {
  bool ended = false;      // returned, stopped or failed
  bool completed = false;  // returned
};
template <class T>
struct SequenceState : SequenceStateBase {
  std::optional<T> value;
};
template <>
struct SequenceState<void> : SequenceStateBase {};

struct SequencePromiseBase {
  WaitKind kind = WaitKind::Frame;
  double deadline = 0;
  std::function<bool()> condition;
  SequenceNode* node = nullptr;  // set by the scheduler when started
  SequenceNode* child = nullptr;
  const AsyncLoad* awaitedLoad = nullptr;
  std::shared_ptr<SequenceStateBase> state;  // top-level sequences only
  std::exception_ptr error;
  bool finished = false;

  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept {
    finished = true;
    return {};
  }
  void unhandled_exception() { error = std::current_exception(); }
};

namespace wait {
struct Wait {
  WaitKind kind;
  float seconds = 0;
  std::function<bool()> condition;
};
inline Wait nextFrame() {
  return {WaitKind::Frame, 0, {}};
}
inline Wait endOfFrame() {
  return {WaitKind::EndOfFrame, 0, {}};
}
inline Wait fixedStep() {
  return {WaitKind::FixedStep, 0, {}};
}
inline Wait seconds(float s) {
  return {WaitKind::Seconds, s, {}};
}
inline Wait realSeconds(float s) {
  return {WaitKind::RealSeconds, s, {}};
}
inline Wait until(std::function<bool()> c) {
  return {WaitKind::Until, 0, std::move(c)};
}
inline Wait whileTrue(std::function<bool()> c) {
  return {WaitKind::Until, 0, [c = std::move(c)] { return !c(); }};
}
}  // namespace wait

// Scheduler entry points the awaiters need; defined in sequence.cpp.
namespace detail {
void suspendOn(SequencePromiseBase& p, const wait::Wait& w);
void suspendOnLoad(SequencePromiseBase& p, const AsyncLoad& load);
// Starts a child under the parent's owner and runs it to its first wait. True when it finished.
bool startChild(SequencePromiseBase& parent, std::coroutine_handle<> child,
                SequencePromiseBase& childPromise);
}  // namespace detail

template <class T>
class Sequence;
template <class T>
class SequenceTask;

template <class T>
struct SequencePromise : SequencePromiseBase {
  std::optional<T> value;
  Sequence<T> get_return_object();
  void return_value(T v) {
    if (state)
      static_cast<SequenceState<T>&>(*state).value = std::move(v);
    else
      value = std::move(v);
  }
  template <class U>
  auto await_transform(Sequence<U>&& child);
  auto await_transform(wait::Wait w);
  auto await_transform(std::shared_ptr<AsyncLoad> load);
  template <class U>
  auto await_transform(const SequenceTask<U>& task);
};

template <>
struct SequencePromise<void> : SequencePromiseBase {
  Sequence<void> get_return_object();
  void return_void() {}
  template <class U>
  auto await_transform(Sequence<U>&& child);
  auto await_transform(wait::Wait w);
  auto await_transform(std::shared_ptr<AsyncLoad> load);
  template <class U>
  auto await_transform(const SequenceTask<U>& task);
};

template <class T = void>
class [[nodiscard]] Sequence {
 public:
  using promise_type = SequencePromise<T>;
  using CoHandle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  ~Sequence() {
    if (h_) h_.destroy();
  }
  // Ownership passes to the scheduler.
  CoHandle release() { return std::exchange(h_, {}); }

 private:
  friend struct SequencePromise<T>;
  explicit Sequence(CoHandle h) : h_(h) {}
  CoHandle h_;
};

// A started top-level sequence: its handle (stopSequence, isRunning take it) and its result.
template <class T = void>
class SequenceTask : public SequenceHandle {
 public:
  SequenceTask() = default;
  SequenceTask(SequenceHandle h, std::shared_ptr<SequenceState<T>> s)
      : SequenceHandle(h), state_(std::move(s)) {}
  // Returned, stopped or failed (or never started).
  bool done() const { return !state_ || state_->ended; }
  // Ran to its end and returned.
  bool completed() const { return state_ && state_->completed; }
  // The returned value once completed; none before, and for a sequence that did not complete.
  template <class U = T>
  requires(!std::is_void_v<U>) const U* result() const {
    return completed() && state_->value ? &*state_->value : nullptr;
  }
  const std::shared_ptr<SequenceState<T>>& state() const { return state_; }

 private:
  std::shared_ptr<SequenceState<T>> state_;
};

// The game's name for a sequence.
template <class T = void>
using TimedSequence = Sequence<T>;

template <class T>
Sequence<T> SequencePromise<T>::get_return_object() {
  return Sequence<T>(std::coroutine_handle<SequencePromise<T>>::from_promise(*this));
}
inline Sequence<void> SequencePromise<void>::get_return_object() {
  return Sequence<void>(std::coroutine_handle<SequencePromise<void>>::from_promise(*this));
}

struct WaitAwaiter {
  SequencePromiseBase& p;
  wait::Wait w;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) { detail::suspendOn(p, w); }
  void await_resume() const noexcept {}
};

template <class U>
struct ChildAwaiter {
  SequencePromiseBase& parent;
  typename Sequence<U>::CoHandle child;
  bool done = false;
  bool await_ready() {
    done = detail::startChild(parent, child, child.promise());
    return done;
  }
  void await_suspend(std::coroutine_handle<>) {}
  U await_resume() {
    if constexpr (!std::is_void_v<U>) {
      auto& v = child.promise().value;
      return v ? std::move(*v) : U{};
    }
  }
};

struct LoadAwaiter {
  SequencePromiseBase& p;
  std::shared_ptr<AsyncLoad> load;
  bool await_ready() const noexcept { return !load || load->isDone; }
  void await_suspend(std::coroutine_handle<>) { detail::suspendOnLoad(p, *load); }
  AsyncLoad await_resume() const {
    if (load) return *load;
    AsyncLoad none;
    none.isDone = none.failed = true;
    none.error = "no load was given";
    return none;
  }
};

// Waits for another top-level sequence by polling its shared state at the frame-wait phase: its
// end may come from anywhere (a stop, its component going), where resuming others is not safe.
template <class U>
struct TaskAwaiter {
  SequencePromiseBase& p;
  std::shared_ptr<SequenceState<U>> state;
  bool await_ready() const noexcept { return !state || state->ended; }
  void await_suspend(std::coroutine_handle<>) {
    detail::suspendOn(p, wait::until([s = state] { return s->ended; }));
  }
  // The value when it completed; none when it did not (for a void sequence: whether it did).
  auto await_resume() const {
    if constexpr (std::is_void_v<U>) {
      return state && state->completed;
    } else {
      return state && state->completed ? state->value : std::optional<U>();
    }
  }
};

template <class T>
auto SequencePromise<T>::await_transform(std::shared_ptr<AsyncLoad> load) {
  return LoadAwaiter{*this, std::move(load)};
}
inline auto SequencePromise<void>::await_transform(std::shared_ptr<AsyncLoad> load) {
  return LoadAwaiter{*this, std::move(load)};
}
template <class T>
template <class U>
auto SequencePromise<T>::await_transform(const SequenceTask<U>& task) {
  return TaskAwaiter<U>{*this, task.state()};
}
template <class U>
auto SequencePromise<void>::await_transform(const SequenceTask<U>& task) {
  return TaskAwaiter<U>{*this, task.state()};
}

template <class T>
auto SequencePromise<T>::await_transform(wait::Wait w) {
  return WaitAwaiter{*this, std::move(w)};
}
inline auto SequencePromise<void>::await_transform(wait::Wait w) {
  return WaitAwaiter{*this, std::move(w)};
}
template <class T>
template <class U>
auto SequencePromise<T>::await_transform(Sequence<U>&& c) {
  return ChildAwaiter<U>{*this, c.release()};
}
template <class U>
auto SequencePromise<void>::await_transform(Sequence<U>&& c) {
  return ChildAwaiter<U>{*this, c.release()};
}

}  // namespace eng
