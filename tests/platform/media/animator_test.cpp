#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/animator.h"
#include "platform/platform_types.h"

namespace {

constexpr float kAnimationFrame = 0.25f;  // exact in binary, so normalised times compare exactly

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered before any is added in code: a type first seen unregistered stays nameless.
    eng::registerMediaTypes(eng::TypeRegistry::global());
    eng::Log::clear();
  }

  // Fields are set before the animator is created, as scene data would set them.
  eng::Animator* make(std::vector<eng::AnimatorStateDef> states,
                      std::vector<eng::AnimatorTransitionDef> transitions = {},
                      std::string defaultState = "") {
    eng::SceneObject* o = e.createObject("Figure");
    o->setActive(false);
    auto* a = o->addComponent<eng::Animator>();
    a->states = std::move(states);
    a->transitions = std::move(transitions);
    a->defaultState = std::move(defaultState);
    a->setOnStateExit([this](const std::string& s) { exits.push_back(s); });
    o->setActive(true);
    return a;
  }

  static eng::AnimatorStateDef state(std::string name, float length, bool loop,
                                     std::string clip = "") {
    eng::AnimatorStateDef s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.length = length;
    s.loop = loop;
    return s;
  }

  eng::Engine e;
  std::vector<std::string> exits;
};

TEST_F(AnimatorTest, ParametersReadBackAndDefaultToZero) {
  auto* a = make({state("Idle", 1, true)});
  EXPECT_FALSE(a->getBool("Walk"));
  EXPECT_EQ(a->getInteger("Gear"), 0);
  EXPECT_EQ(a->getFloat("Speed"), 0.0f);
  a->setBool("Walk", true);
  a->setInteger("Gear", -2);
  a->setFloat("Speed", 3.5f);
  EXPECT_TRUE(a->getBool("Walk"));
  EXPECT_EQ(a->getInteger("Gear"), -2);
  EXPECT_EQ(a->getFloat("Speed"), 3.5f);
  // Names are separate per kind: a bool named like an int does not change it.
  a->setBool("Gear", true);
  EXPECT_EQ(a->getInteger("Gear"), -2);
}

TEST_F(AnimatorTest, TriggersStaySetUntilResetAndCountEveryFiring) {
  auto* a = make({state("Idle", 1, true)});
  a->setTrigger("Complete");
  a->setTrigger("Complete");
  e.advance(3, kAnimationFrame);
  EXPECT_TRUE(a->isTriggerSet("Complete"));
  EXPECT_EQ(a->triggerCount("Complete"), 2);
  a->resetTrigger("Complete");
  EXPECT_FALSE(a->isTriggerSet("Complete"));
  EXPECT_FALSE(a->isTriggerSet("Defeat"));
}

TEST_F(AnimatorTest, EntersDefaultStateOrFirstState) {
  EXPECT_EQ(make({state("Idle", 1, true), state("Walk", 1, true)})->currentState().name, "Idle");
  EXPECT_EQ(make({state("Idle", 1, true), state("Walk", 1, true)}, {}, "Walk")->currentState().name,
            "Walk");
  EXPECT_EQ(make({})->currentState().name, "");
}

TEST_F(AnimatorTest, NormalisedTimeAdvancesByGameTimeSpeedAndLength) {
  // By hand: normalised += 0.25 s x speed x state speed / length, per frame.
  struct Case {
    float length, speed, stateSpeed;
    bool loop;
    int frames;
    float expected;
  } cases[] = {
      {2, 1, 1, true, 4, 0.5f},      // 1 s of a 2 s clip
      {2, 1, 1, true, 10, 1.25f},    // a looping state keeps counting passes
      {1, 1, 1, false, 10, 1.0f},    // a state that does not loop holds at its end
      {2, 2, 1, true, 2, 0.5f},      // animator speed doubles it
      {2, 1, 0.5f, true, 4, 0.25f},  // state speed halves it
      {0, 1, 1, true, 1, 1.0f},      // an instant clip is over at once
  };
  for (const Case& c : cases) {
    eng::AnimatorStateDef s = state("S", c.length, c.loop);
    s.speed = c.stateSpeed;
    auto* a = make({s});
    a->speed = c.speed;
    e.advance(c.frames, kAnimationFrame);
    EXPECT_FLOAT_EQ(a->currentState().normalizedTime, c.expected)
        << "length " << c.length << " speed " << c.speed << " state speed " << c.stateSpeed;
    a->object().setActive(false);  // out of the next case's frames
  }
}

TEST_F(AnimatorTest, PausedGameHoldsNormalisedTimeUnlessUnscaled) {
  auto* scaled = make({state("S", 1, true)});
  auto* unscaled = make({state("S", 1, true)});
  unscaled->unscaledTime = true;
  e.time().setTimeScale(0);
  e.advance(2, kAnimationFrame);
  EXPECT_EQ(scaled->currentState().normalizedTime, 0.0f);
  EXPECT_FLOAT_EQ(unscaled->currentState().normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, PlayJumpsToStateAndTimeAndReportsItsClip) {
  auto* a = make({state("Idle", 1, true, "idle_clip"), state("Walk", 0.8f, true, "walk_clip")});
  a->play("Walk", 0, 0.25f);
  eng::AnimatorStateInfo info = a->currentState();
  EXPECT_TRUE(info.isName("Walk"));
  EXPECT_EQ(info.normalizedTime, 0.25f);
  EXPECT_EQ(info.length, 0.8f);
  std::vector<eng::AnimatorClipInfo> clips = a->currentClips();
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].clipName, "walk_clip");
  EXPECT_EQ(clips[0].length, 0.8f);
  EXPECT_EQ(clips[0].weight, 1.0f);
  // Other layers read as layer 0.
  EXPECT_EQ(a->currentState(1).name, "Walk");
}

TEST_F(AnimatorTest, ExitHookRunsWhenAStateIsLeftForAnother) {
  auto* a = make({state("Idle", 1, true), state("Walk", 1, true)});
  std::vector<std::string> listened;
  a->stateExitListeners().add([&](const std::string& s) { listened.push_back(s); });
  a->play("Walk");
  EXPECT_EQ(exits, std::vector<std::string>{"Idle"});
  e.advance(2, kAnimationFrame);
  a->play("Walk", 0, 0);  // replaying rewinds without leaving
  EXPECT_EQ(a->currentState().normalizedTime, 0.0f);
  a->play("Run");  // unknown: logged, nothing changes
  EXPECT_TRUE(eng::Log::contains("has no state \"Run\"", eng::LogLevel::Warning));
  EXPECT_EQ(a->currentState().name, "Walk");
  a->play("Idle");
  EXPECT_EQ(exits, (std::vector<std::string>{"Idle", "Walk"}));
  EXPECT_EQ(listened, exits);
}

TEST_F(AnimatorTest, TriggerTransitionUsesTriggerAndExitTimeLeadsBack) {
  // A take animation: the trigger starts it, its end returns to idle and leaves the state,
  // which is what the game's hook waits for.
  eng::AnimatorTransitionDef take;
  take.to = "Take";
  take.trigger = "PickingObject";
  eng::AnimatorTransitionDef back;
  back.from = "Take";
  back.to = "Idle";
  back.exitTime = 1;
  auto* a = make({state("Idle", 1, true), state("Take", 0.5f, false)}, {take, back});
  a->setTrigger("PickingObject");
  e.advance(1, kAnimationFrame);
  EXPECT_EQ(a->currentState().name, "Take");
  EXPECT_FALSE(a->isTriggerSet("PickingObject"));
  EXPECT_EQ(exits, std::vector<std::string>{"Idle"});
  e.advance(1, kAnimationFrame);  // half-way through the 0.5 s clip
  EXPECT_EQ(a->currentState().name, "Take");
  e.advance(1, kAnimationFrame);  // at its end
  EXPECT_EQ(a->currentState().name, "Idle");
  EXPECT_EQ(exits, (std::vector<std::string>{"Idle", "Take"}));
  e.advance(4, kAnimationFrame);  // no trigger: stays
  EXPECT_EQ(a->currentState().name, "Idle");
}

TEST_F(AnimatorTest, BoolTransitionFollowsTheValue) {
  eng::AnimatorTransitionDef toWalk, toIdle;
  toWalk.from = "Idle";
  toWalk.to = "Walk";
  toWalk.boolName = "Walk";
  toIdle.from = "Walk";
  toIdle.to = "Idle";
  toIdle.boolName = "Walk";
  toIdle.boolValue = false;
  auto* a = make({state("Idle", 1, true), state("Walk", 1, true)}, {toWalk, toIdle});
  a->setBool("Walk", true);
  e.advance(1, kAnimationFrame);
  EXPECT_EQ(a->currentState().name, "Walk");
  e.advance(2, kAnimationFrame);
  EXPECT_EQ(a->currentState().name, "Walk");
  a->setBool("Walk", false);
  e.advance(1, kAnimationFrame);
  EXPECT_EQ(a->currentState().name, "Idle");
}

TEST_F(AnimatorTest, TransitionWithoutConditionIsReportedAndNeverTaken) {
  eng::AnimatorTransitionDef bad;
  bad.to = "Walk";
  auto* a = make({state("Idle", 1, true), state("Walk", 1, true)}, {bad});
  EXPECT_TRUE(eng::Log::contains("is never taken", eng::LogLevel::Warning));
  e.advance(3, kAnimationFrame);
  EXPECT_EQ(a->currentState().name, "Idle");
}

// Counts the calls an animation event makes on the animator's object.
class EventCounter : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t) {
    t.op("Fire", &EventCounter::Fire).op("Leave", &EventCounter::Leave);
  }
  void Fire() { ++fired; }
  void Leave() {
    ++fired;
    object().getComponent<eng::Animator>()->play("Idle");
  }
  int fired = 0;
};

class AnimatorEventTest : public AnimatorTest {
 protected:
  void SetUp() override {
    AnimatorTest::SetUp();
    if (eng::TypeRegistry::global().once("animator event tests"))
      eng::TypeRegistry::global().add<EventCounter>("EventCounter");
    e.time().setMaxDelta(4);  // long frames pass several events at once
  }
  eng::Animator* withEvents(std::vector<eng::AnimatorStateDef> states,
                            std::vector<eng::AnimatorEventDef> events) {
    eng::SceneObject* o = e.createObject("Gunman");
    o->setActive(false);
    counter = o->addComponent<EventCounter>();
    auto* a = o->addComponent<eng::Animator>();
    a->states = std::move(states);
    a->events = std::move(events);
    o->setActive(true);
    return a;
  }
  EventCounter* counter = nullptr;
};

TEST_F(AnimatorEventTest, ALoopingStateFiresItsEventOncePerPass) {
  // A 1 s clip, the event a quarter in: passes at 0.25, 1.25, 2.25 s.
  withEvents({state("Shoot", 1, true)}, {{"Shoot", 0.25f, "Fire"}});
  e.advance(1, kAnimationFrame);  // 0.25: the event's time is reached
  EXPECT_EQ(counter->fired, 1);
  e.advance(3, kAnimationFrame);  // 1.0
  EXPECT_EQ(counter->fired, 1);
  e.advance(5, kAnimationFrame);  // 2.25
  EXPECT_EQ(counter->fired, 3);
  // One long frame over two passes fires it twice.
  e.advance(1, 2.0f);
  EXPECT_EQ(counter->fired, 5);
}

TEST_F(AnimatorEventTest, EventsFollowTheirStateAndFireOnceInAStateThatHolds) {
  auto* a = withEvents({state("Idle", 1, true), state("Draw", 1, false)},
                       {{"Draw", 0, "Fire"}, {"Draw", 1, "Fire"}, {"Idle", 0.5f, "Nobody"}});
  a->play("Draw");
  e.advance(1, kAnimationFrame);  // the event at 0 runs on the first update in the state
  EXPECT_EQ(counter->fired, 1);
  e.advance(8, kAnimationFrame);  // the end (1) is reached once; the held state fires nothing more
  EXPECT_EQ(counter->fired, 2);
  EXPECT_FALSE(eng::Log::contains("Nobody"));
  // An event whose function nobody has is an error naming it.
  a->play("Idle");
  e.advance(2, kAnimationFrame);
  EXPECT_TRUE(eng::Log::contains("Nobody"));
}

TEST_F(AnimatorEventTest, AnEventThatLeavesTheStateStopsTheRestOfIt) {
  auto* a = withEvents({state("Idle", 1, true), state("Shoot", 1, true)},
                       {{"Shoot", 0.25f, "Leave"}, {"Shoot", 0.5f, "Fire"}});
  a->play("Shoot");
  e.advance(1, 1.0f);  // passes both times, but the first plays Idle
  EXPECT_EQ(counter->fired, 1);
  EXPECT_EQ(a->currentStateName(), "Idle");
}

}  // namespace
