// The frame's per-phase dispatch (same-typed components run in one direct loop), systems made
// with arguments, and the fixed-step fraction a front end interpolates with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

std::vector<std::string>& trace() {
  static std::vector<std::string> t;
  return t;
}

// Hooks declared protected, as components do.
struct Alpha : eng::Component {
  std::string name;
  eng::Component* toDisable = nullptr;
  eng::SceneObject* toDestroy = nullptr;
  eng::Component* toEnableInFixedStep = nullptr;

 protected:
  void onUpdate() override {
    trace().push_back(name + ".update");
    if (toDisable) toDisable->setEnabled(false);
    if (toDestroy) engine().destroyImmediate(toDestroy);
  }
  void onFixedUpdate() override {
    trace().push_back(name + ".fixed");
    if (toEnableInFixedStep) toEnableInFixedStep->setEnabled(true);
  }
  void onLateUpdate() override { trace().push_back(name + ".late"); }
};
// A type made as is (no subclass can be made of it), called virtually.
struct Final final : eng::Component {
  std::string name;

 protected:
  void onUpdate() override { trace().push_back(name + ".update"); }
};
// Hooks the engine's direct loop cannot name: called virtually.
class Hidden : public eng::Component {
 public:
  std::string name;

 private:
  void onUpdate() override { trace().push_back(name + ".update"); }
  void onLateUpdate() override { trace().push_back(name + ".late"); }
};
// Overrides only the late hook: never scheduled for the others.
struct LateOnly : eng::Component {
  std::string name;

 protected:
  void onLateUpdate() override { trace().push_back(name + ".late"); }
};

class Frame : public ::testing::Test {
 protected:
  void SetUp() override { trace().clear(); }
  template <class T>
  T* make(const std::string& name) {
    T* c = e.createObject(name)->addComponent<T>();
    c->name = name;
    return c;
  }
  eng::Engine e;
};

TEST_F(Frame, MixedTypesRunInTheOrderTheyWereEnabled) {
  make<Alpha>("a1");
  make<Final>("f");
  make<Alpha>("a2");
  make<Hidden>("h");
  make<LateOnly>("l");
  make<Alpha>("a3");
  e.step(0.02f);  // one fixed step of 0.02
  EXPECT_EQ(trace(),
            (std::vector<std::string>{"a1.fixed", "a2.fixed", "a3.fixed", "a1.update", "f.update",
                                      "a2.update", "h.update", "a3.update", "a1.late", "a2.late",
                                      "h.late", "l.late", "a3.late"}));
}

TEST_F(Frame, AComponentStoppedEarlierInItsRunIsNotCalled) {
  // Each case: the first of three same-typed components stops the third during the update pass.
  const struct {
    const char* how;
    bool destroy;
  } cases[] = {{"disabled", false}, {"destroyed at once", true}};
  for (const auto& c : cases) {
    eng::Engine fresh;
    trace().clear();
    auto add = [&](const std::string& name) {
      Alpha* a = fresh.createObject(name)->addComponent<Alpha>();
      a->name = name;
      return a;
    };
    Alpha* first = add("x1");
    add("x2");
    Alpha* third = add("x3");
    if (c.destroy)
      first->toDestroy = &third->object();
    else
      first->toDisable = third;
    fresh.step(0.0f);  // no fixed step: update and late only
    EXPECT_EQ(trace(), (std::vector<std::string>{"x1.update", "x2.update", "x1.late", "x2.late"}))
        << c.how;
  }
}

TEST_F(Frame, AComponentEnabledDuringTheUpdatePassJoinsTheNextPhase) {
  make<Alpha>("a");
  Alpha* b = make<Alpha>("b");
  b->setEnabled(false);
  e.step(0.0f);
  trace().clear();
  // a re-enables b from its update: b runs from the late phase on, not in this update pass.
  struct Enabler : eng::Component {
    eng::Component* target = nullptr;

   protected:
    void onUpdate() override { target->setEnabled(true); }
  };
  e.createObject("E")->addComponent<Enabler>()->target = b;
  e.step(0.0f);
  EXPECT_EQ(trace(), (std::vector<std::string>{"a.update", "a.late", "b.late"}));
}

// The fixed pass takes a newcomer straight into its list, where it lengthens the run of its
// type that the pass is in: it still waits for the next pass.
TEST_F(Frame, AComponentEnabledDuringTheFixedPassWaitsForTheNextOne) {
  Alpha* a = make<Alpha>("a");
  Alpha* b = make<Alpha>("b");
  b->setEnabled(false);
  e.step(0.0f);
  trace().clear();
  a->toEnableInFixedStep = b;
  e.step(0.02f);
  EXPECT_EQ(trace(),
            (std::vector<std::string>{"a.fixed", "a.update", "b.update", "a.late", "b.late"}));
  trace().clear();
  e.step(0.02f);
  EXPECT_EQ(trace().front(), "a.fixed");
  EXPECT_EQ(trace()[1], "b.fixed");
}

// Components that leave close up their runs; those that join later come after the rest.
TEST_F(Frame, RunsThatMeetWhenOthersLeaveKeepTheOrder) {
  make<Alpha>("a1");
  Final* f = make<Final>("f");
  make<Alpha>("a2");
  make<Hidden>("h");
  make<Alpha>("a3");
  e.step(0.0f);
  f->setEnabled(false);
  e.step(0.0f);  // the lists close up at the end of the frame
  trace().clear();
  make<Alpha>("a4");
  f->setEnabled(true);
  make<Final>("f2");
  e.step(0.0f);
  EXPECT_EQ(trace(), (std::vector<std::string>{"a1.update", "a2.update", "h.update", "a3.update",
                                               "a4.update", "f.update", "f2.update", "a1.late",
                                               "a2.late", "h.late", "a3.late", "a4.late"}));
}

// A system that needs more than the engine to be made.
struct Scoreboard : eng::System {
  Scoreboard(eng::Engine& e, std::string name, int start)
      : engine(&e), title(std::move(name)), points(start) {}
  void endOfFrame() override { ++frames; }
  eng::Engine* engine;
  std::string title;
  int points;
  int frames = 0;
};
struct Standalone : eng::System {
  explicit Standalone(int v) : value(v) {}
  int value;
};

TEST(Systems, SystemsAreMadeWithTheirArgumentsAndRunInTheFrame) {
  eng::Engine e;
  eng::Log::clear();
  Scoreboard& s = e.addSystem<Scoreboard>("Race", 5);
  EXPECT_EQ(s.engine, &e);
  EXPECT_EQ(s.title, "Race");
  EXPECT_EQ(s.points, 5);
  EXPECT_EQ(e.findSystem<Scoreboard>(), &s);
  e.advance(2, 0.02f);
  EXPECT_EQ(s.frames, 2);
  EXPECT_EQ(e.addSystem<Standalone>(7).value, 7);

  // A second one of a type keeps the first.
  Scoreboard& again = e.addSystem<Scoreboard>("Other", 0);
  EXPECT_EQ(&again, &s);
  EXPECT_EQ(s.title, "Race");
  EXPECT_TRUE(eng::Log::contains("already", eng::LogLevel::Error));
}

TEST(FrameClock, FixedAlphaIsTheShareOfTheNextFixedStepAlreadyElapsed) {
  eng::Engine e;
  e.time().setFixedDelta(0.02f);
  const struct {
    float dt;
    float alpha;
  } frames[] = {{0.005f, 0.25f}, {0.01f, 0.75f}, {0.01f, 0.25f}, {0.02f, 0.25f}, {0.0f, 0.25f}};
  for (const auto& f : frames) {
    e.step(f.dt);
    EXPECT_NEAR(e.time().fixedAlpha(), f.alpha, 1e-4) << "after a frame of " << f.dt;
  }
  e.time().setTimeScale(0);
  e.step(0.05f);
  EXPECT_NEAR(e.time().fixedAlpha(), 0.25f, 1e-4) << "a pause holds the physics clock";
}

}  // namespace
