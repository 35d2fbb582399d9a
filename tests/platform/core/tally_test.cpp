// The tally of named happenings: nothing is counted until a watcher starts it, then every named
// message sent is, heard or not.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/tally.h"

namespace {

// Counts what it actually hears, to set against what the tally counts as sent.
struct Ear : eng::Component {
  static void describe(eng::TypeBuilder& t) { t.op("Ping", &Ear::Ping); }
  int pings = 0;
  void Ping() { ++pings; }
};

class TallyTest : public ::testing::Test {
 protected:
  void SetUp() override { types.add<Ear>("Ear"); }
  // The tally is static and shared by the whole process, so a test that left it running would leak
  // its counts into the next.
  void TearDown() override { eng::Tally::stop(); }
  // Must stay above the engine, which is built from it: members are initialised in declaration
  // order and destroyed in reverse.
  eng::TypeRegistry types;
  eng::Engine e{types};
};

TEST_F(TallyTest, CountsOnlyWhileOnAndForgetsWhenStopped) {
  eng::Tally::record("signal", "kDone");
  eng::Tally::start();
  EXPECT_EQ(eng::Tally::count("signal", "kDone"), 0) << "what came before the start is not counted";
  eng::Tally::record("signal", "kDone");
  eng::Tally::record("signal", "kDone");
  eng::Tally::record("message", "kDone");  // another kind, the same name
  // A copy of the counts at this moment: two signals and one message. The next record brings
  // signals to 3, so the difference since the snapshot is 3 - 2 = 1. A name absent from the
  // snapshot reads as 0.
  const eng::Tally::Counts then = eng::Tally::snapshot();
  eng::Tally::record("signal", "kDone");
  EXPECT_EQ(eng::Tally::count("signal", "kDone"), 3);
  EXPECT_EQ(eng::Tally::count("message", "kDone"), 1);
  EXPECT_EQ(eng::Tally::count("signal", "kDone") - eng::Tally::in(then, "signal", "kDone"), 1);
  EXPECT_EQ(eng::Tally::in(then, "signal", "kOther"), 0);
  eng::Tally::stop();
  EXPECT_FALSE(eng::Tally::on());
  EXPECT_EQ(eng::Tally::count("signal", "kDone"), 0);
  eng::Tally::record("signal", "kDone");
  EXPECT_EQ(eng::Tally::count("signal", "kDone"), 0);
}

TEST_F(TallyTest, EveryMessageSentCountsWhetherAnyoneHearsIt) {
  eng::SceneObject* root = e.createObject("Root");
  eng::SceneObject* child = e.createObject("Child");
  child->setParent(root);
  auto* ear = child->addComponent<Ear>();
  eng::Tally::start();
  // Ear sits on the child, so the root alone has no receiver, yet the message counts.
  eng::Engine::sendMessage(*root, eng::Name("Ping"), {}, eng::SendOptions::DontRequireReceiver);
  // Reaches root and child but counts as one message, not one per object.
  eng::Engine::broadcastMessage(*root, eng::Name("Ping"), {}, eng::SendOptions::RequireReceiver);
  child->setActive(false);
  // The inactive child does not hear this one, which makes the third count.
  eng::Engine::sendMessage(*child, eng::Name("Ping"), {}, eng::SendOptions::DontRequireReceiver);
  EXPECT_EQ(ear->pings, 1) << "only the broadcast reached the ear";
  EXPECT_EQ(eng::Tally::count("message", "Ping"), 3);
}

}  // namespace
