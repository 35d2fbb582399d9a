// The signal manager's operations called by name: emissions with an animator, a spline or
// nothing, delayed ones that check their argument when they go off, and the signals counted for
// a watcher.
#include <gtest/gtest.h>

#include "animator_fixture.h"
#include "platform/core/tally.h"
#include "splines/tr_signal_manager_calls.h"

namespace splinetest {
namespace {

using TrelvoPro::TRSignalCall;
using TrelvoPro::TRSplineSignalManagerCalls;

class SignalCalls : public AnimatorFixture {
 protected:
  SignalCalls() {
    signals = e.createObject("Signals");
    signals->addComponent<TRSplineSignalManagerCalls>();
    spline = makeSpline({{0, 0, -1}, {0, 0, 0}, {0, 0, 10}, {0, 0, 11}});
    animator = makeAnimator(spline, 0);
  }
  ~SignalCalls() override { eng::Tally::stop(); }
  // By name, as a button, a delayed call or a scenario's `call` reaches it.
  void call(const char* op, TRSignalCall c) {
    ASSERT_TRUE(eng::Engine::sendMessage(*signals, eng::Name::intern(op), eng::Arg::of(c),
                                         eng::SendOptions::RequireReceiver));
  }
  TRSignalCall with(const char* name, TRSplineAnimator* a, float delay = 0) {
    TRSignalCall c;
    c.m_signalName = name;
    c.m_animator = a;
    c.m_delay = delay;
    return c;
  }
  eng::SceneObject* signals = nullptr;
  TRSpline* spline = nullptr;
  TRSplineAnimator* animator = nullptr;
};

TEST_F(SignalCalls, AnEmissionByNameReachesTheListenersOfThatSignalOnly) {
  eng::Tally::start();
  call("EmitSignal", with(TRSplineSignalManager::kSplineAnimComplete, animator));
  EXPECT_EQ(completions(animator), 1);
  EXPECT_EQ(eng::Tally::count("signal", "kSplineAnimComplete"), 1);

  // Without an argument the name is found but the one-argument signal ignores it, silently.
  call("EmitSignal", with(TRSplineSignalManager::kSplineAnimComplete, nullptr));
  EXPECT_EQ(completions(animator), 1);
  EXPECT_EQ(eng::Tally::count("signal", "kSplineAnimComplete"), 1);
  EXPECT_FALSE(eng::Log::contains("Not Found"));

  call("EmitSignal", with("kNope", nullptr));
  EXPECT_TRUE(
      eng::Log::contains("EmitSignal : TRSignal_Internal kNope Not Found!", eng::LogLevel::Error));

  TRSignalCall both = with(TRSplineSignalManager::kSplineAnimComplete, animator);
  both.m_spline = spline;
  call("EmitSignal", both);
  EXPECT_EQ(completions(animator), 1);
  EXPECT_TRUE(eng::Log::contains("a signal carries one argument", eng::LogLevel::Error));
}

TEST_F(SignalCalls, ADelayedEmissionGoesOffAfterItsGameUpdatesAndNotForAGoneAnimator) {
  call("EmitSignalDelayed", with(TRSplineSignalManager::kSplineAnimComplete, animator, 0.5f));
  const auto* calls = signals->getComponent<TRSplineSignalManagerCalls>();
  EXPECT_EQ(calls->type().findState("DelayedSignalCount")->toText(calls), "1");
  double step = 0.25;
  eng::Engine::sendMessage(*signals, eng::Name("GameUpdate"), eng::Arg::of(step),
                           eng::SendOptions::RequireReceiver);
  EXPECT_EQ(completions(animator), 0);
  eng::Engine::sendMessage(*signals, eng::Name("GameUpdate"), eng::Arg::of(step),
                           eng::SendOptions::RequireReceiver);
  EXPECT_EQ(completions(animator), 1);
  EXPECT_EQ(calls->DelayedSignalCount(), 0);

  // Destroyed before its delay ran out: dropped with a warning, never handed to a listener.
  TRSplineAnimator* doomed = makeAnimator(spline, 0, 0, "Doomed");
  call("EmitSignalDelayed", with(TRSplineSignalManager::kSplineAnimComplete, doomed, 1));
  e.destroy(&doomed->object());
  e.step(0.0f);
  const size_t heard = listener.heard.size();  // the destruction announced itself
  TRSplineSignalManager::Instance().GameUpdate(1);
  EXPECT_EQ(listener.heard.size(), heard);
  EXPECT_TRUE(eng::Log::contains("its argument was destroyed before the delay ran out",
                                 eng::LogLevel::Warning));
}

}  // namespace
}  // namespace splinetest
