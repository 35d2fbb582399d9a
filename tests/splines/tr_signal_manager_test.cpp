// Signal manager: listener identity, one-time listeners, typed lookups, the logged failures and
// delayed emissions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "node_test_support.h"
#include "splines/tr_signal_manager.h"

namespace TrelvoPro::testing {
namespace {

// Records what reaches each handler. OnSpline and OnOther take the same argument but count
// separately, so a test can tell two handlers on one object apart; OnNothing shares its counter
// with OnSpline.
class Listener : public eng::Component {
 public:
  void OnSpline(TRSpline* s) {
    ++calls;
    last = s;
  }
  void OnOther(TRSpline*) { ++otherCalls; }
  void OnNothing() { ++calls; }
  void OnFour(int a, float b, std::string c, bool d) {
    ++calls;
    // Folds all four arguments into one number, so a lost or altered argument shows up as a
    // different sum.
    sum = a + static_cast<int>(b) + static_cast<int>(c.size()) + (d ? 1 : 0);
  }
  int calls = 0;
  int otherCalls = 0;
  int sum = 0;
  TRSpline* last = nullptr;
};

// Gives each test its own manager holding one signal, "Edited", that carries a spline pointer. The
// manager and the fixture share that signal, so tests can subscribe by name and then read listener
// counts directly from the signal object.
class SignalManagerTest : public NodeTest {
 protected:
  void SetUp() override {
    NodeTest::SetUp();
    signal = std::make_shared<TRSignal_Internal<TRSpline*>>();
    manager.AddSignal("Edited", signal);
    a = e.createObject("A")->addComponent<Listener>();
    b = e.createObject("B")->addComponent<Listener>();
  }
  TRSignalManager_Internal manager;
  std::shared_ptr<TRSignal_Internal<TRSpline*>> signal;
  // Plain pointers to components on engine objects. Once such an object has been destroyed and the
  // frame has ended, the pointer must not be read again.
  Listener* a = nullptr;
  Listener* b = nullptr;
};

// A listener is identified by object and member function together. Of the four subscriptions here
// the second repeats the first and adds nothing, which leaves three.
TEST_F(SignalManagerTest, SamePairIsOneListenerOtherPairsAreNot) {
  manager.SubscribeToSignal("Edited", a, &Listener::OnSpline);
  manager.SubscribeToSignal("Edited", a, &Listener::OnSpline);
  manager.SubscribeToSignal("Edited", a, &Listener::OnOther);   // same object, other operation
  manager.SubscribeToSignal("Edited", b, &Listener::OnSpline);  // same operation, other object
  EXPECT_EQ(signal->ListenerCount(), 3u);
  EXPECT_TRUE(manager.IsCallbackRegistered("Edited", a, &Listener::OnSpline));

  // The type is spelled out because a bare nullptr would be deduced as std::nullptr_t, which is
  // not the argument type this signal carries.
  manager.EmitSignal<TRSpline*>("Edited", nullptr);
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(a->otherCalls, 1);
  EXPECT_EQ(b->calls, 1);

  // Removes one pair only: b keeps its subscription to the same function, so the next emission
  // takes b to 2 while a stays at 1.
  manager.UnsubscribeToSignal("Edited", a, &Listener::OnSpline);
  EXPECT_FALSE(manager.IsCallbackRegistered("Edited", a, &Listener::OnSpline));
  EXPECT_TRUE(manager.IsCallbackRegistered("Edited", b, &Listener::OnSpline));
  manager.EmitSignal<TRSpline*>("Edited", nullptr);
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(b->calls, 2);
  EXPECT_TRUE(eng::Log::entries().empty());
}

// Adding the same one-time listener twice still gives one call. The first emission uses it up, so
// the second reaches only the ordinary listener b, which ends at 2.
TEST_F(SignalManagerTest, OneTimeListenerIsCalledAtTheNextDispatchOnly) {
  TRSpline* spline = MakeSpline(e, "S", {});
  signal->AddOneTimeListener({a, &Listener::OnSpline});
  signal->AddOneTimeListener({a, &Listener::OnSpline});
  signal->AddListener({b, &Listener::OnSpline});
  manager.EmitSignal("Edited", spline);
  manager.EmitSignal("Edited", spline);
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(a->last, spline);
  EXPECT_EQ(b->calls, 2);
  EXPECT_EQ(signal->OneTimeListenerCount(), 0u);
  // One-time listeners are not "registered" listeners.
  signal->AddOneTimeListener({a, &Listener::OnSpline});
  EXPECT_FALSE(signal->IsCallbackRegistered({a, &Listener::OnSpline}));
}

TEST_F(SignalManagerTest, StoredArgumentsServeTheArgumentlessDispatch) {
  TRSpline* spline = MakeSpline(e, "S", {});
  signal->AddListener({a, &Listener::OnSpline});
  signal->SetArgs(spline);
  // Through the base interface the argument types are unknown, so Dispatch takes none and passes
  // on what SetArgs stored beforehand.
  ITRSignal_Internal& erased = *signal;
  erased.Dispatch();
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(a->last, spline);
  EXPECT_EQ(signal->GetTypes().size(), 1u);
  EXPECT_TRUE(TRSignal_Internal<>().GetTypes().empty());
}

// A mismatch between a signal's argument types and those of a call is dropped without a log entry,
// unlike an unknown name, which is logged as an error.
TEST_F(SignalManagerTest, OtherArgumentTypesAreSilentlyIgnored) {
  TRSplineSignalManager& sm = TRSplineSignalManager::Instance();
  // "kSplineAnimComplete" carries one animator; these all miss it without a word.
  sm.EmitSignal(TRSplineSignalManager::kSplineAnimComplete);
  sm.EmitSignal<int>(TRSplineSignalManager::kSplineAnimComplete, 3);
  sm.SubscribeToSignal(TRSplineSignalManager::kSplineAnimComplete, a, &Listener::OnSpline);
  EXPECT_FALSE(
      sm.IsCallbackRegistered(TRSplineSignalManager::kSplineAnimComplete, a, &Listener::OnSpline));
  EXPECT_TRUE(eng::Log::entries().empty());

  // The edited signal carries a spline and takes a spline listener.
  sm.SubscribeToSignal(TRSplineSignalManager::kSplineEdited, a, &Listener::OnSpline);
  sm.EmitSignal<TRSpline*>(TRSplineSignalManager::kSplineEdited, nullptr);
  EXPECT_EQ(a->calls, 1);
  // This manager is not the fixture's own, so the subscription is taken out before the fixture's
  // listener goes away.
  sm.UnsubscribeToSignal(TRSplineSignalManager::kSplineEdited, a, &Listener::OnSpline);
}

// The logged text names the operation and one type letter per argument, with no brackets for none.
// The expected list follows the call order: three subscriptions, five emissions and one
// unsubscription.
TEST_F(SignalManagerTest, UnknownNamesAreLoggedWithTheirArity) {
  TRSignalManager_Internal m;
  Listener* l = a;
  m.SubscribeToSignal("Nope", TRCallback<>(l, &Listener::OnNothing));
  m.SubscribeToSignal("Nope", l, &Listener::OnSpline);
  m.SubscribeToSignal("Nope", l, &Listener::OnFour);
  m.EmitSignal("Nope");
  m.EmitSignal<int>("Nope", 1);
  m.EmitSignal<int, int>("Nope", 1, 2);
  m.EmitSignal<int, int, int>("Nope", 1, 2, 3);
  m.EmitSignal<int, int, int, int>("Nope", 1, 2, 3, 4);
  m.UnsubscribeToSignal("Nope", l, &Listener::OnSpline);
  EXPECT_FALSE(m.IsCallbackRegistered("Nope", l, &Listener::OnSpline));  // no log for this one

  const char* expected[] = {
      "SubscribeToSignal : TRSignal_Internal Nope Not Found!",
      "SubscribeToSignal<T> : TRSignal_Internal Nope Not Found!",
      "SubscribeToSignal<T, U, V, W> : TRSignal_Internal Nope Not Found!",
      "EmitSignal : TRSignal_Internal Nope Not Found!",
      "EmitSignal<T> : TRSignal_Internal Nope Not Found!",
      "EmitSignal<T, U> : TRSignal_Internal Nope Not Found!",
      "EmitSignal<T, U, V> : TRSignal_Internal Nope Not Found!",
      "EmitSignal<T, U, V, W> : TRSignal_Internal Nope Not Found!",
      "UnsubscribeToSignal<T> : TRSignal_Internal Nope Not Found!",
  };
  const auto& log = eng::Log::entries();
  // Nine entries exactly: this also proves that IsCallbackRegistered logged nothing, and it keeps
  // the index into the expected array in range.
  ASSERT_EQ(log.size(), std::size(expected));
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].text, expected[i]);
    EXPECT_EQ(log[i].level, eng::LogLevel::Error);
  }
}

TEST_F(SignalManagerTest, FourArgumentsArriveInOrder) {
  auto four = std::make_shared<TRSignal_Internal<int, float, std::string, bool>>();
  manager.AddSignal("Four", four);
  manager.SubscribeToSignal("Four", a, &Listener::OnFour);
  // Explicit types turn "abc" into a std::string; deduction would give const char* and miss the
  // signal. The handler then adds 10 + 20 + 3 + 1 = 34.
  manager.EmitSignal<int, float, std::string, bool>("Four", 10, 20.0f, "abc", true);
  EXPECT_EQ(a->sum, 34);
}

// Subscription order matters: a comes first, so the failure on it is what keeps b from being
// called in the first emission.
TEST_F(SignalManagerTest, DestroyedListenerEndsTheEmissionWithALoggedError) {
  manager.SubscribeToSignal("Edited", a, &Listener::OnSpline);
  manager.SubscribeToSignal("Edited", b, &Listener::OnSpline);
  // Destruction takes effect at the end of a frame, so the step below is needed before a counts as
  // destroyed. From then on the test no longer touches a.
  e.destroy(&a->object());
  e.step(0.02f);  // gone at the end of the frame

  manager.EmitSignal<TRSpline*>("Edited", nullptr);
  EXPECT_TRUE(eng::Log::contains(
      "Failed trying to dispatch signal Edited: the listener's object has been destroyed",
      eng::LogLevel::Error));
  EXPECT_EQ(b->calls, 0);  // the emission ended at the dead listener

  // The dead listener does not block later emissions.
  eng::Log::clear();
  manager.EmitSignal<TRSpline*>("Edited", nullptr);
  EXPECT_EQ(b->calls, 1);
  EXPECT_TRUE(eng::Log::entries().empty());
}

// The self-removing listener is subscribed ahead of a, so the list changes while a is still
// waiting for its call. Dispatch must neither skip a nor call the removed listener again: after
// two emissions the counts are 1 and 2.
TEST_F(SignalManagerTest, ListenerMayUnsubscribeWhileBeingCalled) {
  struct SelfRemover : eng::Component {
    TRSignalManager_Internal* m = nullptr;
    int calls = 0;
    void On(TRSpline*) {
      ++calls;
      m->UnsubscribeToSignal("Edited", this, &SelfRemover::On);
    }
  };
  auto* r = e.createObject("R")->addComponent<SelfRemover>();
  r->m = &manager;
  manager.SubscribeToSignal("Edited", r, &SelfRemover::On);
  manager.SubscribeToSignal("Edited", a, &Listener::OnSpline);
  manager.EmitSignal<TRSpline*>("Edited", nullptr);
  manager.EmitSignal<TRSpline*>("Edited", nullptr);
  EXPECT_EQ(r->calls, 1);
  EXPECT_EQ(a->calls, 2);
}

// Each update takes its step off the waiting time. After 0.3 the 0.1 emission is due and leaves
// the queue without reaching a; after 0.6 in total the 0.5 one fires with its stored spline. The
// last update shows that a fired emission does not repeat.
TEST_F(SignalManagerTest, DelayedEmissionRunsWhenItsTimeIsUp) {
  TRSpline* spline = MakeSpline(e, "S", {});
  manager.SubscribeToSignal("Edited", a, &Listener::OnSpline);
  manager.EmitSignalDelayed<TRSpline*>("Edited", spline, 0.5f);
  manager.EmitSignalDelayed("Edited", 0.1f);  // argument-less: does not match, dropped silently
  EXPECT_EQ(manager.DelayedSignalCount(), 2u);
  manager.GameUpdate(0.3);
  EXPECT_EQ(a->calls, 0);
  EXPECT_EQ(manager.DelayedSignalCount(), 1u);
  manager.GameUpdate(0.3);
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(a->last, spline);
  EXPECT_EQ(manager.DelayedSignalCount(), 0u);
  manager.GameUpdate(1.0);
  EXPECT_EQ(a->calls, 1);
  EXPECT_TRUE(eng::Log::entries().empty());
}

// Going past the 0.1 delay with an update of 0.2 makes the emission due. The error then has the
// same text as an immediate one-argument emission to an unknown name.
TEST_F(SignalManagerTest, DelayedEmissionOfUnknownNameIsLoggedWhenDue) {
  manager.EmitSignalDelayed<int>("Missing", 4, 0.1f);
  manager.GameUpdate(0.2);
  EXPECT_TRUE(eng::Log::contains("EmitSignal<T> : TRSignal_Internal Missing Not Found!"));
}

}  // namespace
}  // namespace TrelvoPro::testing
