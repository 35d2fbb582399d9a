// IgnitionTriggerAI: the character starts the parked car once: its spline animator on at
// velocity 5, its car manager's tyres turning, the trigger gone. Anything else leaves it parked.
#include "quests/ignition_trigger_ai.h"

#include <gtest/gtest.h>

#include "quest_fixture.h"
#include "splines/tr_spline_animator.h"

namespace {

using eng::Vec3;
using quest_testing::QuestTest;

// The traffic's car manager as the trigger sees it: a list of tyre spinners.
class Tyres : public eng::Component, public TyreRotators {
 public:
  std::vector<eng::Component*> spinners;
  // Handed out by value, so a caller gets its own list, but the pointers in it are the same
  // spinners the test checks.
  std::vector<eng::Component*> tyreRotators() const override { return spinners; }
};
// Empty on purpose: the tests look at nothing but its enabled flag.
class Spinner : public eng::Component {};

// A parked car at the origin with its animator and four wheel spinners switched off, so that
// finding them on later can only be the trigger's doing. The car stays inactive until the end of
// SetUp, so the whole hierarchy exists before the components wake.
class IgnitionTest : public QuestTest {
 protected:
  void SetUp() override {
    eng::SceneObject* car = inactive("Parked car");
    car->transform().setPosition(Vec3(0, 0, 0));
    animator = car->addComponent<TrelvoPro::TRSplineAnimator>();
    animator->setEnabled(false);
    tyres = car->addComponent<Tyres>();
    for (int i = 0; i < 4; ++i) {
      auto* s = e.createObject("Wheel" + std::to_string(i), car)->addComponent<Spinner>();
      s->setEnabled(false);
      tyres->spinners.push_back(s);
    }
    eng::SceneObject* t = e.createObject("Ignition", car);
    auto* box = t->addComponent<eng::BoxCollider>();
    box->setIsTrigger(true);
    // Centred on the car, the box reaches 3 m along z: a character at z = 20 is outside it and one
    // at z = 1 is inside.
    box->setSize(Vec3(6, 3, 6));
    ignition = t->addComponent<IgnitionTriggerAI>();
    car->setActive(true);
  }
  TrelvoPro::TRSplineAnimator* animator = nullptr;
  Tyres* tyres = nullptr;
  IgnitionTriggerAI* ignition = nullptr;
};

TEST_F(IgnitionTest, TheCharacterStartsTheCarOnce) {
  // Nothing in SetUp assigns these two links; the trigger has found them itself by the time the
  // car is active, before a frame has run.
  EXPECT_EQ(ignition->carModel.get(), animator);
  EXPECT_EQ(ignition->carManager.get(), tyres);
  eng::SceneObject* c = character(Vec3(0, 0, 20));
  c->transform().setPosition(Vec3(0, 0, 1));
  frames(2);
  EXPECT_TRUE(animator->enabled());
  EXPECT_FLOAT_EQ(animator->Velocity(), 5);
  for (eng::Component* s : tyres->spinners) EXPECT_TRUE(s->enabled());
  EXPECT_FALSE(shown(&ignition->object()));
}

TEST_F(IgnitionTest, AVehicleLeavesTheCarParked) {
  eng::SceneObject* van = vehicle("Van", Vec3(0, 0, 30));
  // The van's 5 m box spans z = 27.5 to 32.5 at first, clear of the trigger, so this move is a
  // real entry and not an overlap from the start.
  van->transform().setPosition(Vec3(0, 0, 1));
  frames(2);
  EXPECT_FALSE(animator->enabled());
  EXPECT_TRUE(shown(&ignition->object()));
}

TEST_F(IgnitionTest, ACarWithoutAManagerOrAnimatorStillLetsTheTriggerGo) {
  eng::SceneObject* bare = inactive("Bare car");
  // Placed 40 m away from the fixture's own car, so the character enters this trigger alone.
  bare->transform().setPosition(Vec3(40, 0, 0));
  eng::SceneObject* t = e.createObject("Ignition", bare);
  t->addComponent<eng::BoxCollider>()->setIsTrigger(true);
  auto* lone = t->addComponent<IgnitionTriggerAI>();
  bare->setActive(true);
  EXPECT_EQ(lone->carModel.get(), nullptr);
  character(Vec3(0, 0, 20))->transform().setPosition(Vec3(40, 0, 0));
  frames(2);
  EXPECT_FALSE(shown(t));
}

}  // namespace
