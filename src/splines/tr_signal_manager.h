#pragma once
// Named, typed broadcast channels.
//
// A signal manager maps names to signal objects of zero to four argument types. The typed
// operations (subscribe, emit, ...) only act on a signal registered with exactly the same argument
// types; a name registered with other types is silently ignored, an unknown name is logged.
//
// Dispatch calls the permanent listeners in the order they were added, then the one-time
// listeners, which are then dropped. A listener whose target component has been destroyed ends
// the emission with a logged error (and is taken out of the signal, so it cannot block later
// emissions); any other exception propagates to the emitter.
#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/tally.h"
#include "splines/tr_callback.h"

namespace TrelvoPro {

class TRSpline;
class TRSplineAnimator;

class ITRSignal_Internal {
 public:
  virtual ~ITRSignal_Internal() = default;
  virtual void Dispatch() = 0;
};

template <class... Args>
class TRSignal_Internal : public ITRSignal_Internal {
  static_assert(sizeof...(Args) <= 4, "signals carry at most four arguments");

 public:
  using Callback = TRCallback<Args...>;

  // Both skip a callback already present in that list.
  void AddListener(const Callback& cb) { AddUnique(m_listener, cb); }
  void AddOneTimeListener(const Callback& cb) { AddUnique(m_oneTimeListener, cb); }
  // Permanent listeners only.
  void RemoveListener(const Callback& cb) { Remove(m_listener, cb); }
  bool IsCallbackRegistered(const Callback& cb) const { return Find(m_listener, cb) != nullptr; }
  std::vector<std::type_index> GetTypes() const { return {std::type_index(typeid(Args))...}; }

  // Arguments kept for a later argument-less Dispatch().
  void SetArgs(Args... args) { m_args = std::tuple<Args...>(args...); }
  void Dispatch() override {
    std::apply([this](const Args&... a) { DispatchWith(a...); }, m_args);
  }
  // Throws TRListenerDestroyedError when a listener's target is gone.
  // (A template only so it does not clash with Dispatch() for the argument-less signal.)
  template <class... A>
  requires(sizeof...(A) > 0 && sizeof...(A) == sizeof...(Args)) void Dispatch(A&&... args) {
    DispatchWith(static_cast<Args>(std::forward<A>(args))...);
  }

  void DispatchWith(Args... args) {
    // Listeners may subscribe or unsubscribe while being called: walk copies.
    const std::vector<Callback> permanent = m_listener;
    for (const Callback& cb : permanent) Call(m_listener, cb, args...);
    const std::vector<Callback> once = m_oneTimeListener;
    for (const Callback& cb : once) Call(m_oneTimeListener, cb, args...);
    // Drop the one-time listeners just called; any added during this dispatch wait for the next.
    for (const Callback& cb : once) Remove(m_oneTimeListener, cb);
  }

  size_t ListenerCount() const { return m_listener.size(); }
  size_t OneTimeListenerCount() const { return m_oneTimeListener.size(); }

 private:
  static const Callback* Find(const std::vector<Callback>& list, const Callback& cb) {
    for (const Callback& c : list)
      if (c == cb) return &c;
    return nullptr;
  }
  static void AddUnique(std::vector<Callback>& list, const Callback& cb) {
    if (!cb.IsEmpty() && !Find(list, cb)) list.push_back(cb);
  }
  static void Remove(std::vector<Callback>& list, const Callback& cb) {
    for (auto it = list.begin(); it != list.end(); ++it)
      if (*it == cb) {
        list.erase(it);
        return;
      }
  }
  static void Call(std::vector<Callback>& owner, const Callback& cb, const Args&... args) {
    if (!cb.IsTargetAlive()) {
      Remove(owner, cb);
      throw TRListenerDestroyedError();
    }
    cb(args...);
  }

  std::vector<Callback> m_listener;
  std::vector<Callback> m_oneTimeListener;
  std::tuple<Args...> m_args;
};

// A queued emission.
class TRDelayedSignal_Internal {
 public:
  TRDelayedSignal_Internal(std::shared_ptr<ITRSignal_Internal> signal, double remaining)
      : m_signal(std::move(signal)), m_remainingTime(remaining) {}
  ITRSignal_Internal* Signal() const { return m_signal.get(); }
  const std::shared_ptr<ITRSignal_Internal>& SignalPtr() const { return m_signal; }
  double RemainingTime() const { return m_remainingTime; }
  void SetRemainingTime(double t) { m_remainingTime = t; }

 private:
  std::shared_ptr<ITRSignal_Internal> m_signal;
  double m_remainingTime = 0;
};

class TRSignalManager_Internal {
 public:
  TRSignalManager_Internal() = default;
  TRSignalManager_Internal(const TRSignalManager_Internal&) = delete;
  TRSignalManager_Internal& operator=(const TRSignalManager_Internal&) = delete;
  virtual ~TRSignalManager_Internal() = default;

  // Registers (or replaces) the signal under name.
  void AddSignal(const std::string& name, std::shared_ptr<ITRSignal_Internal> signal) {
    m_signalDictionary[name] = std::move(signal);
  }
  bool HasSignal(const std::string& name) const { return m_signalDictionary.count(name) != 0; }

  template <class... Args>
  void SubscribeToSignal(const std::string& name, const TRCallback<Args...>& cb) {
    if (auto* s = Lookup<Args...>(name, "SubscribeToSignal")) s->AddListener(cb);
  }
  template <class C, class... Args>
  void SubscribeToSignal(const std::string& name, C* target, void (C::*fn)(Args...)) {
    SubscribeToSignal(name, TRCallback<Args...>(target, fn));
  }

  template <class... Args>
  void UnsubscribeToSignal(const std::string& name, const TRCallback<Args...>& cb) {
    if (auto* s = Lookup<Args...>(name, "UnsubscribeToSignal")) s->RemoveListener(cb);
  }
  template <class C, class... Args>
  void UnsubscribeToSignal(const std::string& name, C* target, void (C::*fn)(Args...)) {
    UnsubscribeToSignal(name, TRCallback<Args...>(target, fn));
  }

  // False when the name is not registered (nothing is logged) or has other argument types.
  template <class... Args>
  bool IsCallbackRegistered(const std::string& name, const TRCallback<Args...>& cb) const {
    auto it = m_signalDictionary.find(name);
    if (it == m_signalDictionary.end()) return false;
    auto* s = dynamic_cast<TRSignal_Internal<Args...>*>(it->second.get());
    return s && s->IsCallbackRegistered(cb);
  }
  template <class C, class... Args>
  bool IsCallbackRegistered(const std::string& name, C* target, void (C::*fn)(Args...)) const {
    return IsCallbackRegistered(name, TRCallback<Args...>(target, fn));
  }

  template <class... Args>
  void EmitSignal(const std::string& name, Args... args) {
    auto it = m_signalDictionary.find(name);
    if (it == m_signalDictionary.end()) {
      eng::Log::error(NotFoundText("EmitSignal", sizeof...(Args), name));
      return;
    }
    // Held for the call: a listener may replace the signal under this name.
    std::shared_ptr<ITRSignal_Internal> keep = it->second;
    auto* s = dynamic_cast<TRSignal_Internal<Args...>*>(keep.get());
    if (!s) return;
    // Counted for a scenario that asks how often the signal went out (nothing when none runs).
    eng::Tally::record("signal", name);
    try {
      s->DispatchWith(args...);
    } catch (const TRListenerDestroyedError& e) {
      eng::Log::error("Failed trying to dispatch signal " + name + ": " + e.what());
    }
  }

  // Queues an emission of the named signal with these arguments after `delay` seconds.
  void EmitSignalDelayed(const std::string& name, float delay) { QueueDelayed<>(name, delay); }
  template <class T>
  void EmitSignalDelayed(const std::string& name, T a, float delay) {
    QueueDelayed<T>(name, delay, a);
  }
  template <class T, class U>
  void EmitSignalDelayed(const std::string& name, T a, U b, float delay) {
    QueueDelayed<T, U>(name, delay, a, b);
  }
  template <class T, class U, class V>
  void EmitSignalDelayed(const std::string& name, T a, U b, V c, float delay) {
    QueueDelayed<T, U, V>(name, delay, a, b, c);
  }
  template <class T, class U, class V, class W>
  void EmitSignalDelayed(const std::string& name, T a, U b, V c, W d, float delay) {
    QueueDelayed<T, U, V, W>(name, delay, a, b, c, d);
  }

  // Queues any dispatchable emission after `delay` seconds, for emissions that must check
  // their arguments when they go off rather than when they are queued.
  void EmitDelayed(std::shared_ptr<ITRSignal_Internal> emission, float delay) {
    m_delayedSignals.emplace_back(std::move(emission), static_cast<double>(delay));
  }

  // Advances the delayed emissions by game time. Refused while a timer drives them.
  void GameUpdate(double deltaTime);
  // Advances the delayed emissions by the wall-clock time since the last timer pass.
  void TimerUpdate();
  // Timer-driven updates are never used: all signal work stays on the main thread.
  void EnableDelayedSignalTimer() {}

  size_t DelayedSignalCount() const { return m_delayedSignals.size(); }

  // "<Op> : TRSignal_Internal <name> Not Found!" with the arity written as <T>, <T, U>, ...
  static std::string NotFoundText(const char* op, size_t arity, const std::string& name);

 protected:
  template <class... Args>
  TRSignal_Internal<Args...>* Lookup(const std::string& name, const char* op) const {
    auto it = m_signalDictionary.find(name);
    if (it == m_signalDictionary.end()) {
      eng::Log::error(NotFoundText(op, sizeof...(Args), name));
      return nullptr;
    }
    return dynamic_cast<TRSignal_Internal<Args...>*>(it->second.get());
  }

  std::unordered_map<std::string, std::shared_ptr<ITRSignal_Internal>> m_signalDictionary;
  std::vector<TRDelayedSignal_Internal> m_delayedSignals;
  // Whether a timer drives the delayed emissions; nothing ever starts one.
  bool m_updateTimer = false;
  double m_lastUpdateTime = 0;  // wall-clock seconds of the last timer pass

 private:
  // An emission bound to its name and arguments, dispatched when its delay runs out.
  template <class... Args>
  class BoundEmission final : public ITRSignal_Internal {
   public:
    BoundEmission(TRSignalManager_Internal& m, std::string name, Args... args)
        : m_manager(m), m_name(std::move(name)), m_args(args...) {}
    void Dispatch() override {
      std::apply([this](const Args&... a) { m_manager.EmitSignal<Args...>(m_name, a...); }, m_args);
    }

   private:
    TRSignalManager_Internal& m_manager;
    std::string m_name;
    std::tuple<Args...> m_args;
  };

  template <class... Args>
  void QueueDelayed(const std::string& name, float delay, Args... args) {
    m_delayedSignals.emplace_back(std::make_shared<BoundEmission<Args...>>(*this, name, args...),
                                  static_cast<double>(delay));
  }
  void AdvanceDelayed(double elapsed);
};

// The toolkit's signals: "kSplineEdited" (a TRSpline* was edited) and "kSplineAnimComplete" (a
// TRSplineAnimator* reached an end of its spline or was destroyed).
class TRSplineSignalManager : public TRSignalManager_Internal {
 public:
  static constexpr const char* kSplineEdited = "kSplineEdited";
  static constexpr const char* kSplineAnimComplete = "kSplineAnimComplete";

  // The process-wide instance, made on first use.
  static TRSplineSignalManager& Instance();

 private:
  TRSplineSignalManager();
  static std::unique_ptr<TRSplineSignalManager> s_instance;
};

}  // namespace TrelvoPro
