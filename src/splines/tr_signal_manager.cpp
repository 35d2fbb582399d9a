/*
 * Drives the queue of delayed emissions and creates the toolkit's shared signal manager.
 * GameUpdate and TimerUpdate both feed elapsed seconds to AdvanceDelayed, which dispatches what is
 * due. Each queued entry looks its signal up by name only when dispatched.
 */
#include "splines/tr_signal_manager.h"

#include <chrono>

namespace TrelvoPro {

std::unique_ptr<TRSplineSignalManager> TRSplineSignalManager::s_instance;

std::string TRSignalManager_Internal::NotFoundText(const char* op, size_t arity,
                                                   const std::string& name) {
  static const char* const kArity[] = {"", "<T>", "<T, U>", "<T, U, V>", "<T, U, V, W>"};
  std::string text = op;
  // Arity 2 turns "EmitSignal" into "EmitSignal<T, U>"; arity 0 adds nothing.
  text += arity < 5 ? kArity[arity] : "<...>";
  text += " : TRSignal_Internal ";
  text += name;
  text += " Not Found!";
  return text;
}

void TRSignalManager_Internal::GameUpdate(double deltaTime) {
  if (m_updateTimer) {
    eng::Log::error(
        "Your application is calling TRSignalManager_Internal_Internal::GameUpdate, but it's "
        "already using timer based updates!!");
    return;
  }
  AdvanceDelayed(deltaTime);
}

void TRSignalManager_Internal::TimerUpdate() {
  using Clock = std::chrono::steady_clock;
  const double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
  // The first pass only starts the clock.
  AdvanceDelayed(m_lastUpdateTime > 0 ? now - m_lastUpdateTime : 0.0);
  // Uses the time taken before dispatching, so time spent in listeners counts towards the next
  // pass.
  m_lastUpdateTime = now;
}

void TRSignalManager_Internal::AdvanceDelayed(double elapsed) {
  // Last to first; an entry is taken out before it is dispatched, so a listener that queues new
  // emissions (appended at the end) does not disturb the walk.
  for (size_t i = m_delayedSignals.size(); i-- > 0;) {
    // A listener may itself advance the queue and shrink it below i.
    if (i >= m_delayedSignals.size()) continue;
    TRDelayedSignal_Internal& entry = m_delayedSignals[i];
    // A delay of 0.5 with passes of 0.3 leaves 0.2, then -0.1, and goes out on the second pass.
    if (entry.RemainingTime() > 0) entry.SetRemainingTime(entry.RemainingTime() - elapsed);
    if (entry.RemainingTime() > 0) continue;
    // Keeps the emission alive, since the erase destroys the entry.
    std::shared_ptr<ITRSignal_Internal> signal = entry.SignalPtr();
    m_delayedSignals.erase(m_delayedSignals.begin() + static_cast<std::ptrdiff_t>(i));
    if (signal) signal->Dispatch();
  }
}

TRSplineSignalManager& TRSplineSignalManager::Instance() {
  if (!s_instance) s_instance.reset(new TRSplineSignalManager());
  return *s_instance;
}

TRSplineSignalManager::TRSplineSignalManager() {
  // Registered up front with these exact pointer types, which subscribers and emitters must match.
  AddSignal(kSplineEdited, std::make_shared<TRSignal_Internal<TRSpline*>>());
  AddSignal(kSplineAnimComplete, std::make_shared<TRSignal_Internal<TRSplineAnimator*>>());
}

}  // namespace TrelvoPro
