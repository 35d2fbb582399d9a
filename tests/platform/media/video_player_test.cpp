/*
 * Plays a one-second video in quarter-second frames and checks when its end is reported, and to
 * whom. Reaching the end calls the listeners added in code first, then the operations bound in
 * scene data. Receivers and some listeners write to one shared list of calls, from which the order
 * is read. The fixture switches the player on last, so each test begins with the video already
 * playing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/video_player.h"
#include "platform/platform_types.h"

namespace {

constexpr float kFrame = 0.25f;  // exact in binary

// The record shared by receivers and listeners. It lives as long as the program, so the fixture
// empties it before each test.
std::vector<std::string>& calls() {
  static std::vector<std::string> c;
  return c;
}

// Receives the operation a video's end is bound to in scene data.
class EndReceiver : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t) { t.op("Ended", &EndReceiver::Ended); }
  void Ended() { calls().push_back("binding"); }
};

// An end operation that wants to know which player ended (only the event can supply that).
class PlayerReceiver : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t) { t.op("StartAfter", &PlayerReceiver::StartAfter); }
  // Records the name of the player's object, which shows that the right player was passed and not
  // just some pointer.
  void StartAfter(eng::VideoPlayer* p) { calls().push_back("player " + p->object().name()); }
};

class Video : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered before any is added in code: a type first seen unregistered stays nameless.
    eng::registerMediaTypes(types);
    eng::Log::clear();
    calls().clear();
    types.add<EndReceiver>("VideoEndReceiver");
    eng::SceneObject* o = e.createObject("Intro");
    // Kept off while the clip and its length are filled in. The player starts when its object
    // comes on, and at that moment it must already have a clip.
    o->setActive(false);
    v = o->addComponent<eng::VideoPlayer>();
    v->clip = "intro";
    v->clipLength = 1;
    o->setActive(true);  // plays on awake
  }
  // Declared before the engine, which is constructed from it: members are built in this order and
  // destroyed in reverse, so the registry outlives the engine.
  eng::TypeRegistry types;
  eng::Engine e{types};
  eng::VideoPlayer* v = nullptr;
};

TEST_F(Video, EndEventFiresOnceWhenTheEndIsReached) {
  int ends = 0;
  v->addEndListener([&](eng::VideoPlayer& p) {
    EXPECT_EQ(&p, v);
    ++ends;
  });
  ASSERT_TRUE(v->isPlaying());
  e.advance(3, kFrame);
  EXPECT_EQ(ends, 0);
  EXPECT_DOUBLE_EQ(v->time(), 0.75);
  e.advance(1, kFrame);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(v->isPlaying());
  EXPECT_DOUBLE_EQ(v->time(), 1.0);  // holds the last frame
  // Five more seconds at the end: a player that merely compared its time with the length would
  // report the end on each frame.
  e.advance(20, kFrame);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(v->endCount(), 1);
}

TEST_F(Video, LoopingVideoRaisesTheEndEveryPassAndPlaysOn) {
  // Set while the video is already playing, and it still applies to the pass under way.
  v->isLooping = true;
  e.advance(9, kFrame);  // 2.25 s: two passes done
  EXPECT_EQ(v->endCount(), 2);
  EXPECT_TRUE(v->isPlaying());
  // 2.25 s less two passes of 1 s.
  EXPECT_DOUBLE_EQ(v->time(), 0.25);
}

TEST_F(Video, RewindLetsTheEndBeReachedAgain) {
  e.advance(4, kFrame);
  ASSERT_EQ(v->endCount(), 1);
  // Moving the time back has to arm the end again as well, or the second pass would finish
  // unreported.
  v->setTime(0);
  EXPECT_DOUBLE_EQ(v->time(), 0.0);
  v->play();
  e.advance(4, kFrame);
  EXPECT_EQ(v->endCount(), 2);
  // Play after the end starts over as well.
  v->play();
  EXPECT_DOUBLE_EQ(v->time(), 0.0);
  EXPECT_TRUE(v->isPlaying());
}

TEST_F(Video, StopRewindsAndPauseHolds) {
  e.advance(2, kFrame);
  v->pause();
  EXPECT_TRUE(v->isPaused());
  // One second, longer than the 0.5 s that were left: an end during the pause would show in the
  // count.
  e.advance(4, kFrame);
  EXPECT_DOUBLE_EQ(v->time(), 0.5);
  EXPECT_EQ(v->endCount(), 0);
  v->play();
  e.advance(1, kFrame);
  EXPECT_DOUBLE_EQ(v->time(), 0.75);
  v->stop();
  EXPECT_FALSE(v->isPlaying());
  EXPECT_DOUBLE_EQ(v->time(), 0.0);
  // Two seconds after the stop, enough to reach the end if anything were still running.
  e.advance(8, kFrame);
  EXPECT_EQ(v->endCount(), 0);
}

TEST_F(Video, GameTimeVideoWaitsOutAPauseRealTimeVideoDoesNot) {
  e.time().setTimeScale(0);
  e.advance(2, kFrame);
  EXPECT_DOUBLE_EQ(v->time(), 0.0);
  v->timeSource = eng::VideoTimeSource::RealTime;
  e.advance(2, kFrame);
  // Only the two frames since the switch count. The half second of real time that passed before it
  // is not made up, or this would be 1.0.
  EXPECT_DOUBLE_EQ(v->time(), 0.5);
}

TEST_F(Video, ListenersRunInOrderThenBindings) {
  eng::SceneObject* receiver = e.createObject("Manager");
  receiver->addComponent<EndReceiver>();
  eng::OpBinding b;
  b.target = receiver;
  b.op = eng::Name("Ended");
  // The binding is attached before the listeners and still runs after them, so the order is by
  // kind first and by time of adding only within a kind.
  v->onEnd.push_back(b);
  v->addEndListener([](eng::VideoPlayer&) { calls().push_back("first"); });
  eng::ListenerId second = v->addEndListener([](eng::VideoPlayer&) { calls().push_back("x"); });
  v->addEndListener([](eng::VideoPlayer&) { calls().push_back("third"); });
  EXPECT_TRUE(v->removeEndListener(second));
  // The id is spent after the first removal; a second attempt reports false and leaves the other
  // listeners alone.
  EXPECT_FALSE(v->removeEndListener(second));
  e.advance(4, kFrame);
  EXPECT_EQ(calls(), (std::vector<std::string>{"first", "third", "binding"}));
}

TEST_F(Video, EndBindingReceivesThePlayerWhenItsOperationTakesOne) {
  types.add<PlayerReceiver>("VideoPlayerReceiver");
  eng::SceneObject* receiver = e.createObject("Manager");
  receiver->addComponent<PlayerReceiver>();
  receiver->addComponent<EndReceiver>();
  // Two bindings on the same object, one operation taking the player and one taking nothing: the
  // event has to serve both, in the order they were added.
  for (const char* op : {"StartAfter", "Ended"}) {
    eng::OpBinding b;
    b.target = receiver;
    b.op = eng::Name(op);
    v->onEnd.push_back(b);
  }
  e.advance(4, kFrame);
  EXPECT_EQ(calls(), (std::vector<std::string>{"player Intro", "binding"}));
  // A button press (no event argument) cannot call it: nothing receives that.
  EXPECT_FALSE(v->onEnd[0].invoke());
}

TEST_F(Video, ListenerThatSwitchesThePlayerOffEndsTheEventCleanly) {
  // What an intro handler does at the end: hide the player. The player rewinds and stays quiet.
  int later = 0;
  v->addEndListener([](eng::VideoPlayer& p) { p.object().setActive(false); });
  // The remaining listeners are still called after an earlier one has switched the player off, so
  // later becomes 1.
  v->addEndListener([&](eng::VideoPlayer&) { ++later; });
  // The end comes on the fourth frame; the two after it would show a player that went on.
  e.advance(6, kFrame);
  EXPECT_EQ(v->endCount(), 1);
  EXPECT_EQ(later, 1);
  EXPECT_FALSE(v->isPlaying());
  // Switching off rewinds, unlike a plain end, which holds the last frame at 1.0.
  EXPECT_DOUBLE_EQ(v->time(), 0.0);
}

TEST_F(Video, PlayerWithoutClipPlaysNothing) {
  eng::SceneObject* o = e.createObject("Empty");
  // Off and on again as in the fixture, but with no clip set, so the start on awake is tried here
  // too and must do nothing.
  o->setActive(false);
  auto* empty = o->addComponent<eng::VideoPlayer>();
  o->setActive(true);
  EXPECT_FALSE(empty->isPlaying());
  empty->play();
  EXPECT_FALSE(empty->isPlaying());
  EXPECT_TRUE(eng::Log::contains("has no clip", eng::LogLevel::Warning));
  // One second of frames: with no clip there is no end to reach, so none is counted.
  e.advance(4, kFrame);
  EXPECT_EQ(empty->endCount(), 0);
}

}  // namespace
