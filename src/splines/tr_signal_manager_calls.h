#pragma once
// The toolkit's signal manager (TRSplineSignalManager, a plain process-wide object) reached by
// name: scene data names this component "TRSplineSignalManager", and its operations are the
// manager's, so buttons, animation events, delayed calls, named messages and scenarios call them
// as they call the other toolkit operations. Any number of these may exist; all of them reach
// the one manager.
//
// Operations callable by name:
//   EmitSignal(TRSignalCall)         the named signal with the argument the call carries: an
//                                    animator (for "kSplineAnimComplete"), a spline (for
//                                    "kSplineEdited"), or none. A signal registered with other
//                                    argument types ignores it; an unknown name is logged, as the
//                                    manager's EmitSignal does.
//   EmitSignalDelayed(TRSignalCall)  the same after the call's m_delay seconds of GameUpdate
//   GameUpdate(double deltaTime)     advances the delayed signals by deltaTime seconds
//   TimerUpdate()                    advances them by the wall-clock time since the last pass
//   EnableDelayedSignalTimer()       does nothing, as the manager's
// State: DelayedSignalCount (delayed emissions waiting).
//
// AddSignal, SubscribeToSignal, UnsubscribeToSignal and IsCallbackRegistered take a signal object
// or a C++ callback, or answer something: they are called from code, on the manager itself.
// A call carrying both an animator and a spline is refused with a log line (a signal carries one
// argument).
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace TrelvoPro {

class TRSpline;
class TRSplineAnimator;

// What a call by name hands the manager: the signal's name, its argument, the delay.
struct TRSignalCall {
  static void describe(eng::RecordBuilder<TRSignalCall>& b);
  std::string m_signalName;
  eng::Ref<TRSplineAnimator> m_animator;
  eng::Ref<TRSpline> m_spline;
  float m_delay = 0;  // seconds, for EmitSignalDelayed
};

class TRSplineSignalManagerCalls : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  void EmitSignal(const TRSignalCall& call);
  void EmitSignalDelayed(const TRSignalCall& call);
  void GameUpdate(double deltaTime);
  void TimerUpdate();
  void EnableDelayedSignalTimer();
  int DelayedSignalCount() const;
};

}  // namespace TrelvoPro
