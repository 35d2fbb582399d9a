/*
 * Calls component operations by name, at once through sendMessage and broadcastMessage or later
 * through a component's invoke. Named declares its operations in describe and the fixture
 * registers it, so a name resolves to a method, and each method raises a counter that the tests
 * read back. Delayed calls advance with the engine's game time, so tests drive them by stepping
 * frames of 0.02 s. Unknown names show up in the log, which SetUp clears first.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "recorder.h"

using testing_support::Recorder;

namespace {

struct Named : eng::Component {
  static void describe(eng::TypeBuilder& t) {
    // "Hit" is declared twice on purpose: one name with two overloads, without an argument and
    // with a float.
    t.op("Hit", &Named::Hit).op("Hit", &Named::HitBy).op("Reset", &Named::Reset);
  }
  int hits = 0, byAmount = 0, resets = 0;
  static inline int allResets = 0;  // across instances, readable after one is gone
  void Hit() { ++hits; }
  void HitBy(float v) { byAmount += static_cast<int>(v); }
  void Reset() {
    ++resets;
    ++allResets;
  }
};

class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    types.add<Named>("Named");
    types.add<Recorder>("Recorder");
    eng::Log::clear();
  }
  eng::TypeRegistry types;
  eng::Engine e{types};
};

TEST_F(Messages, SendPicksTheOverloadByArgumentType) {
  auto* o = e.createObject("A");
  auto* n = o->addComponent<Named>();
  // A float variable, so its type matches HitBy exactly and byAmount becomes 5, while the call
  // with no argument reaches Hit.
  float five = 5;
  eng::Engine::sendMessage(*o, eng::Name("Hit"), eng::Arg::of(five),
                           eng::SendOptions::RequireReceiver);
  eng::Engine::sendMessage(*o, eng::Name("Hit"), {}, eng::SendOptions::RequireReceiver);
  EXPECT_EQ(n->byAmount, 5);
  EXPECT_EQ(n->hits, 1);
  // An argument of a type no overload takes falls back to the argument-less operation.
  int one = 1;
  eng::Engine::sendMessage(*o, eng::Name("Reset"), eng::Arg::of(one),
                           eng::SendOptions::RequireReceiver);
  EXPECT_EQ(n->resets, 1);
}

TEST_F(Messages, MissingReceiverLogsOnlyWhenRequired) {
  auto* o = e.createObject("A");
  EXPECT_FALSE(
      eng::Engine::sendMessage(*o, eng::Name("Nope"), {}, eng::SendOptions::DontRequireReceiver));
  // Has to come before the next send, which logs the same name.
  EXPECT_FALSE(eng::Log::contains("Nope"));
  eng::Engine::sendMessage(*o, eng::Name("Nope"), {}, eng::SendOptions::RequireReceiver);
  EXPECT_TRUE(eng::Log::contains("SendMessage Nope has no receiver!", eng::LogLevel::Error));
}

TEST_F(Messages, BroadcastReachesActiveDescendantsOnly) {
  auto* root = e.createObject("Root");
  auto* a = e.createObject("A", root);
  auto* b = e.createObject("B", a);
  auto* off = e.createObject("Off", root);
  auto* r0 = root->addComponent<Named>();
  auto* r1 = a->addComponent<Named>();
  auto* r2 = b->addComponent<Named>();
  auto* r3 = off->addComponent<Named>();
  off->setActive(false);
  eng::Engine::broadcastMessage(*root, eng::Name("Reset"), {},
                                eng::SendOptions::DontRequireReceiver);
  // The broadcast starts with the root itself and goes down to the grandchild b: 1 + 1 + 1.
  EXPECT_EQ(r0->resets + r1->resets + r2->resets, 3);
  EXPECT_EQ(r3->resets, 0);
}

TEST_F(Messages, DelayedCallRunsAfterGameSecondsAndCanBeCancelled) {
  auto* o = e.createObject("A");
  auto* n = o->addComponent<Named>();
  n->invoke(eng::Name("Reset"), 0.1f);
  // Same delay as Reset, so cancelling by name must drop this call and leave the other one
  // pending.
  n->invoke(eng::Name("Hit"), 0.1f);
  EXPECT_TRUE(n->isInvoking(eng::Name("Hit")));
  n->cancelInvoke(eng::Name("Hit"));
  // 0.08 s of game time, still before the 0.1 s due time; the two frames after the check bring it
  // to 0.12 s.
  e.advance(4, 0.02f);
  EXPECT_EQ(n->resets, 0);
  e.advance(2, 0.02f);
  EXPECT_EQ(n->resets, 1);
  EXPECT_EQ(n->hits, 0);
  // With a scale of 0 the ten frames add no game time, so even a delay of 0.02 s never comes due.
  e.time().setTimeScale(0);
  n->invoke(eng::Name("Reset"), 0.02f);
  e.advance(10, 0.02f);
  EXPECT_EQ(n->resets, 1) << "delayed calls use game time";
}

TEST_F(Messages, DelayedCallOfUnknownOperationIsRefusedWithAnError) {
  auto* n = e.createObject("A")->addComponent<Named>();
  n->invoke(eng::Name("NoSuchOp"), 0.1f);
  EXPECT_TRUE(eng::Log::contains("NoSuchOp", eng::LogLevel::Error));
}

TEST_F(Messages, DelayedCallDiesWithItsComponent) {
  auto* o = e.createObject("A");
  auto* n = o->addComponent<Named>();
  n->invoke(eng::Name("Reset"), 0.05f);
  const int before = Named::allResets;
  // The object goes at the end of the first frame, at 0.02 s, before the call is due at 0.05 s.
  // Five frames run well past that time.
  e.destroy(o);
  e.advance(5, 0.02f);  // must not call into the freed component
  EXPECT_EQ(Named::allResets, before);
}

}  // namespace
