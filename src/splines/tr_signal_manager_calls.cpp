/*
 * Turns calls made by name into calls on the one process-wide signal manager. A TRSignalCall
 * record is first checked for carrying at most one argument, and the kind of reference it holds
 * then picks the typed emission: animator, spline or none. Immediate emissions resolve the
 * reference at once, while delayed ones queue an object that keeps the reference and resolves it
 * when the delay runs out. The component has no state of its own, so its remaining operations and
 * its count act on the shared manager.
 */
#include "splines/tr_signal_manager_calls.h"

#include <memory>

#include "platform/core/log.h"
#include "splines/tr_signal_manager.h"
#include "splines/tr_spline.h"
#include "splines/tr_spline_animator.h"

namespace TrelvoPro {

namespace {

// The one argument a call may carry; false (logged) when it carries two.
bool oneArgument(const TRSignalCall& call, const char* op) {
  if (!call.m_animator || !call.m_spline) return true;
  eng::Log::error(std::string(op) + " " + call.m_signalName +
                  ": a signal carries one argument, an animator or a spline, not both");
  return false;
}

// A delayed emission with an animator or a spline: the argument is looked at when the delay runs
// out, so one destroyed meanwhile drops the emission instead of reaching its listeners.
template <class T>
class DelayedCall final : public ITRSignal_Internal {
 public:
  DelayedCall(std::string name, eng::Ref<T> arg) : name_(std::move(name)), arg_(std::move(arg)) {}
  void Dispatch() override {
    // Resolved only here, so the pointer is as fresh as the emission that uses it.
    if (T* a = arg_.get()) {
      TRSplineSignalManager::Instance().EmitSignal<T*>(name_, a);
      return;
    }
    eng::Log::warning("EmitSignalDelayed " + name_ +
                      ": its argument was destroyed before the delay ran out; not emitted");
  }

 private:
  std::string name_;
  eng::Ref<T> arg_;
};

}  // namespace

void TRSignalCall::describe(eng::RecordBuilder<TRSignalCall>& b) {
  b.field("m_signalName", &TRSignalCall::m_signalName)
      .field("m_animator", &TRSignalCall::m_animator)
      .field("m_spline", &TRSignalCall::m_spline)
      .field("m_delay", &TRSignalCall::m_delay)
      .atLeast(0);
}

// These strings are the names that scene data and named messages use, so renaming one breaks its
// callers even though the code still compiles.
void TRSplineSignalManagerCalls::describe(eng::TypeBuilder& t) {
  t.state("DelayedSignalCount", &TRSplineSignalManagerCalls::DelayedSignalCount)
      .op("EmitSignal", &TRSplineSignalManagerCalls::EmitSignal)
      .op("EmitSignalDelayed", &TRSplineSignalManagerCalls::EmitSignalDelayed)
      .op("GameUpdate", &TRSplineSignalManagerCalls::GameUpdate)
      .op("TimerUpdate", &TRSplineSignalManagerCalls::TimerUpdate)
      .op("EnableDelayedSignalTimer", &TRSplineSignalManagerCalls::EnableDelayedSignalTimer);
}

void TRSplineSignalManagerCalls::EmitSignal(const TRSignalCall& call) {
  if (!oneArgument(call, "EmitSignal")) return;
  TRSplineSignalManager& m = TRSplineSignalManager::Instance();
  if (TRSplineAnimator* a = call.m_animator.get()) {
    // The explicit template argument fixes the signature, which has to match the argument types
    // the signal was registered with.
    m.EmitSignal<TRSplineAnimator*>(call.m_signalName, a);
  } else if (TRSpline* s = call.m_spline.get()) {
    m.EmitSignal<TRSpline*>(call.m_signalName, s);
  } else {
    m.EmitSignal<>(call.m_signalName);
  }
}

void TRSplineSignalManagerCalls::EmitSignalDelayed(const TRSignalCall& call) {
  if (!oneArgument(call, "EmitSignalDelayed")) return;
  TRSplineSignalManager& m = TRSplineSignalManager::Instance();
  if (call.m_animator) {
    // The queued object owns its name and reference, so the record may go away before the delay
    // ends.
    m.EmitDelayed(
        std::make_shared<DelayedCall<TRSplineAnimator>>(call.m_signalName, call.m_animator),
        call.m_delay);
  } else if (call.m_spline) {
    m.EmitDelayed(std::make_shared<DelayedCall<TRSpline>>(call.m_signalName, call.m_spline),
                  call.m_delay);
  } else {
    m.EmitSignalDelayed(call.m_signalName, call.m_delay);
  }
}

// Delays are shared: two components each passing 0.1 in one frame advance every waiting emission
// by 0.2 seconds.
void TRSplineSignalManagerCalls::GameUpdate(double deltaTime) {
  TRSplineSignalManager::Instance().GameUpdate(deltaTime);
}

void TRSplineSignalManagerCalls::TimerUpdate() {
  TRSplineSignalManager::Instance().TimerUpdate();
}

void TRSplineSignalManagerCalls::EnableDelayedSignalTimer() {
  TRSplineSignalManager::Instance().EnableDelayedSignalTimer();
}

// Counts what waits in the whole manager, including emissions queued elsewhere.
int TRSplineSignalManagerCalls::DelayedSignalCount() const {
  return static_cast<int>(TRSplineSignalManager::Instance().DelayedSignalCount());
}

}  // namespace TrelvoPro
