/*
 * Pins the order of component hooks by building small scenes and comparing what Recorder
 * components wrote to the shared journal() with an expected list. A typical test adds components,
 * clears the journal so that only the next action counts, then changes some state or steps the
 * engine and compares. The journal outlives each engine, so the fixture empties it before a test.
 * Other tests follow references that must read none after destruction, world poses across
 * reparenting, an object made and destroyed inside an update pass, and which live engine counts as
 * current.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "recorder.h"

using testing_support::journal;
using testing_support::Recorder;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    types.add<Recorder>("Recorder");
    journal().clear();
    eng::Log::clear();
  }
  // Empties the whole journal, not just this component's entries, so call it before the action
  // under test. On an inactive object no hook has run yet when the label is set.
  Recorder* add(eng::SceneObject* o, const char* label) {
    auto* r = o->addComponent<Recorder>();
    r->label = label;
    journal().clear();  // the hooks of adding ran with the default label
    return r;
  }
  // Must stay above e: members are built in order and destroyed in reverse, so the registry exists
  // for the engine's whole life.
  eng::TypeRegistry types;
  eng::Engine e{types};
};

using Calls = std::vector<std::string>;

TEST_F(Lifecycle, AddingToActiveObjectCreatesAndEnablesAtOnceStartsBeforeFirstUpdate) {
  eng::SceneObject* o = e.createObject("A");
  auto* r = o->addComponent<Recorder>();
  EXPECT_EQ(journal(), (Calls{"r.create", "r.enable"}));
  journal().clear();
  // Recorder reads its label each time a hook logs, so entries change from "r." to "a." from here
  // on.
  r->label = "a";
  e.step(0.02f);
  // One fixed step happens in a 0.02 s frame; start precedes it.
  EXPECT_EQ(journal(), (Calls{"a.start", "a.fixed", "a.update", "a.late"}));
}

TEST_F(Lifecycle, InactiveObjectDefersCreateUntilActivated) {
  eng::SceneObject* o = e.createObject("A");
  // Deactivated before the component is added, which holds back create as well as enable; the step
  // below shows that a frame does not bring them on either.
  o->setActive(false);
  o->addComponent<Recorder>();
  e.step(0.02f);
  EXPECT_TRUE(journal().empty());
  o->setActive(true);
  EXPECT_EQ(journal(), (Calls{"r.create", "r.enable"}));
}

TEST_F(Lifecycle, DeactivationDisablesChildrenAndReactivationEnablesWithoutSecondCreateOrStart) {
  eng::SceneObject* parent = e.createObject("P");
  eng::SceneObject* child = e.createObject("C", parent);
  add(parent, "p");
  Recorder* c = add(child, "c");
  (void)c;
  e.step(0.02f);
  journal().clear();
  // Hooks run inside setActive, parent before child, with no step needed. Destruction goes the
  // other way, children first.
  parent->setActive(false);
  EXPECT_EQ(journal(), (Calls{"p.disable", "c.disable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag stays set; only its place under an inactive parent makes it inactive,
  // which is why reactivating the parent is enough to bring it back.
  EXPECT_TRUE(child->activeSelf());
  journal().clear();
  e.step(0.02f);
  EXPECT_TRUE(journal().empty()) << "no per-frame work while inactive";
  parent->setActive(true);
  EXPECT_EQ(journal(), (Calls{"p.enable", "c.enable"}));
  journal().clear();
  e.step(0.02f);
  // No start entries, since both components started in the first step. Each phase finishes for all
  // components before the next one begins.
  EXPECT_EQ(journal(), (Calls{"p.fixed", "c.fixed", "p.update", "c.update", "p.late", "c.late"}));
}

TEST_F(Lifecycle, DisabledComponentNeverStartsUntilEnabled) {
  eng::SceneObject* o = e.createObject("A");
  o->setActive(false);
  Recorder* r = o->addComponent<Recorder>();
  r->label = "a";
  // Disabled while the object is still inactive, so activation runs create but not enable.
  r->setEnabled(false);
  o->setActive(true);
  EXPECT_EQ(journal(), (Calls{"a.create"}));
  journal().clear();
  e.step(0.02f);
  EXPECT_TRUE(journal().empty());
  // The journal is not cleared between this call and the step, so the expected list covers both:
  // enable first, then start ahead of the first fixed step.
  r->setEnabled(true);
  e.step(0.02f);
  EXPECT_EQ(journal(), (Calls{"a.enable", "a.start", "a.fixed", "a.update", "a.late"}));
}

TEST_F(Lifecycle, DestroyRunsAtEndOfFrameChildrenFirstAndRefsReadNone) {
  eng::SceneObject* parent = e.createObject("P");
  eng::SceneObject* child = e.createObject("C", parent);
  Recorder* p = add(parent, "p");
  Recorder* c = add(child, "c");
  eng::Ref<Recorder> pr(p), cr(c);
  eng::ObjectRef childRef(child);
  e.step(0.02f);
  journal().clear();
  e.destroy(parent);
  EXPECT_TRUE(pr) << "still usable until the end of the frame";
  e.step(0.02f);
  // destroy() only marks the object: the whole frame runs first, late hooks included. Then the
  // child goes completely, disable and destroy, before the parent's disable.
  EXPECT_EQ(journal(), (Calls{"p.fixed", "c.fixed", "p.update", "c.update", "p.late", "c.late",
                              "c.disable", "c.destroy", "p.disable", "p.destroy"}));
  EXPECT_FALSE(pr);
  EXPECT_FALSE(cr);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(e.find("P"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
  eng::SceneObject* o = e.createObject("A");
  eng::ObjectRef ref(o);
  e.destroy(o, 0.1f);
  // Four frames make 0.08 s, short of the 0.1 s delay; two more make 0.12 s. Neither check sits at
  // 0.10 s, where rounding in the float sum could decide the result.
  e.advance(4, 0.02f);
  EXPECT_TRUE(ref);
  e.advance(2, 0.02f);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, OnlyOverridingComponentsAreScheduled) {
  // Overrides no hook, so it has nothing to run while its neighbour gets exactly one update in
  // each of the three frames.
  struct Quiet : eng::Component {};
  eng::SceneObject* o = e.createObject("A");
  o->addComponent<Quiet>();
  add(o, "r");
  e.advance(3, 0.02f);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "r.update"), 3);
}

TEST_F(Lifecycle, ReparentingUnderInactiveParentDisables) {
  eng::SceneObject* a = e.createObject("A");
  eng::SceneObject* b = e.createObject("B");
  b->setActive(false);
  add(a, "a");
  // a stays active in itself; moving it under the inactive b takes it out of the active hierarchy,
  // and disable runs inside setParent.
  a->setParent(b);
  EXPECT_EQ(journal(), (Calls{"a.disable"}));
  EXPECT_FALSE(a->activeInHierarchy());
}

TEST_F(Lifecycle, ReparentingKeepsWorldPose) {
  eng::SceneObject* a = e.createObject("A");
  eng::SceneObject* b = e.createObject("B");
  b->transform().setPosition({10, 0, 0});
  b->transform().setEulerAngles({0, 90, 0});
  a->transform().setPosition({1, 2, 3});
  // Keeping the world pose means setParent has to rewrite a's local position from b's pose.
  a->setParent(b);
  const eng::Vec3 p = a->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(p.z, 3, 1e-5);
  // Local is relative to B: (1,2,3) - (10,0,0) = (-9,2,3) turned by -90° about Y -> (-3,2,-9).
  const eng::Vec3 l = a->transform().localPosition();
  EXPECT_NEAR(l.x, -3, 1e-5);
  EXPECT_NEAR(l.y, 2, 1e-5);
  EXPECT_NEAR(l.z, -9, 1e-5);
}

TEST_F(Lifecycle, ComponentDestroyedAloneLeavesObject) {
  eng::SceneObject* o = e.createObject("A");
  Recorder* r = add(o, "a");
  eng::Ref<Recorder> ref(r);
  // Passing the component instead of its object removes just that component at the end of the
  // frame; the object can still be found.
  e.destroy(r);
  e.step(0.02f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
  EXPECT_NE(e.find("A"), nullptr);
}

TEST_F(Lifecycle, RefsFromAnEarlierEngineNeverResolve) {
  eng::Ref<Recorder> stale;
  {
    // Destroyed at the closing brace together with its object and component, while the reference
    // lives on outside.
    eng::Engine other;
    stale = other.createObject("X")->addComponent<Recorder>();
    EXPECT_TRUE(stale);
  }
  EXPECT_FALSE(stale);
  // A new object may reuse the slot; the stale reference still reads none.
  e.createObject("Y")->addComponent<Recorder>();
  EXPECT_FALSE(stale);
}

}  // namespace

namespace {

// Made and destroyed at once inside another component's update: nothing of it may be touched
// after the pass.
struct Spawner : eng::Component {
  int frames = 0;

 protected:
  void onUpdate() override {
    // Acts in the second update only. Of the four frames the test runs, the last two show that the
    // pass still works with the object gone.
    if (++frames != 2) return;
    eng::SceneObject* o = engine().createObject("Short-lived");
    o->addComponent<Recorder>();
    engine().destroyImmediate(o);
  }
};

TEST(LifecycleEdges, ComponentMadeAndDestroyedInsideTheUpdatePass) {
  eng::Engine e;
  journal().clear();
  e.createObject("S")->addComponent<Spawner>();
  e.advance(4, 0.02f);
  EXPECT_EQ(e.find("Short-lived"), nullptr);
  // Created, enabled, then disabled and destroyed; never updated.
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "r.update"), 0);
  // destroyImmediate runs the hooks on the spot, and the later frames must not run them again.
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "r.destroy"), 1);
}

}  // namespace

namespace {

TEST(EngineCurrent, IsTheNewestLiveEngineWhateverOrderTheyGoIn) {
  // Held by pointers so that the engines can be destroyed in an order that scopes would not allow.
  auto a = std::make_unique<eng::Engine>();
  auto b = std::make_unique<eng::Engine>();
  EXPECT_EQ(eng::Engine::current(), b.get());
  a.reset();  // the older one goes first
  EXPECT_EQ(eng::Engine::current(), b.get());
  auto c = std::make_unique<eng::Engine>();
  EXPECT_EQ(eng::Engine::current(), c.get());
  // Destroying the current engine hands the role back to the newest one still alive, here b.
  c.reset();
  EXPECT_EQ(eng::Engine::current(), b.get());
}

}  // namespace
