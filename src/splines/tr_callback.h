#pragma once
// A signal listener: a target object and one of its member functions (or a plain function).
//
// Two callbacks are the same listener when they name the same target and the same function, so a
// signal never holds the same pair twice. A component target is tracked through its handle:
// once the component is destroyed the callback reports it instead of calling into freed memory.
#include <array>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace TrelvoPro {

// Thrown when a listener's target has been destroyed; the signal manager logs it and ends the
// emission.
class TRListenerDestroyedError : public std::runtime_error {
 public:
  TRListenerDestroyedError() : std::runtime_error("the listener's object has been destroyed") {}
};

template <class... Args>
class TRCallback {
 public:
  // A callback that does nothing.
  TRCallback() = default;

  // A member function of a target object. Component targets are tracked by handle; the target
  // must be alive when the callback is made (keep the callback to compare with it later).
  template <class C>
  TRCallback(C* target, void (C::*fn)(Args...)) : m_target(target), m_thunk(&CallMember<C>) {
    static_assert(sizeof(fn) <= kFnBytes, "member function pointer larger than expected");
    std::memcpy(m_fn.data(), &fn, sizeof(fn));
    if constexpr (std::is_base_of_v<eng::Component, C>) {
      m_handle = eng::handleOf(static_cast<const eng::Component*>(target));
      m_tracked = true;
    }
  }

  // A plain function (no target).
  explicit TRCallback(void (*fn)(Args...)) : m_thunk(&CallFree) {
    std::memcpy(m_fn.data(), &fn, sizeof(fn));
  }

  bool IsEmpty() const { return m_thunk == nullptr; }
  // False once a tracked target has been destroyed.
  bool IsTargetAlive() const {
    return !m_tracked || eng::HandleTable::resolve(m_handle) != nullptr;
  }
  const void* Target() const { return m_target; }

  // Calls the function; throws TRListenerDestroyedError when the target is gone.
  void operator()(Args... args) const {
    if (!m_thunk) return;
    if (!IsTargetAlive()) throw TRListenerDestroyedError();
    m_thunk(m_target, m_fn.data(), args...);
  }

  friend bool operator==(const TRCallback& a, const TRCallback& b) {
    return a.m_target == b.m_target && a.m_thunk == b.m_thunk && a.m_fn == b.m_fn &&
           a.m_handle == b.m_handle;
  }

 private:
  static constexpr size_t kFnBytes = 2 * sizeof(void*);
  using Thunk = void (*)(void*, const unsigned char*, Args...);

  template <class C>
  static void CallMember(void* target, const unsigned char* bytes, Args... args) {
    void (C::*fn)(Args...);
    std::memcpy(&fn, bytes, sizeof(fn));
    (static_cast<C*>(target)->*fn)(args...);
  }
  static void CallFree(void*, const unsigned char* bytes, Args... args) {
    void (*fn)(Args...);
    std::memcpy(&fn, bytes, sizeof(fn));
    fn(args...);
  }

  void* m_target = nullptr;
  eng::Handle m_handle;
  bool m_tracked = false;
  // The function's identity (its pointer's bytes) and the thunk that knows its type: together
  // they tell two functions apart without comparing pointers of different types.
  std::array<unsigned char, kFnBytes> m_fn{};
  Thunk m_thunk = nullptr;
};

}  // namespace TrelvoPro
