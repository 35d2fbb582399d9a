// GiveTakeObjAnim: only leaving its own state calls the holder, the giver drops and the taker
// picks up, and without a holder nothing happens.
#include "quests/give_take_obj_anim.h"

#include <gtest/gtest.h>

#include "platform/media/animator.h"
#include "quest_fixture.h"
#include "quests/objects_holder.h"

namespace {

using quest_testing::QuestTest;

// Plays animator states by hand and checks that GiveTakeObjAnim acts only when its own state,
// "Take", is left. Each exit adds to its exits counter and, where the object has an ObjectsHolder,
// swaps the held object and the one in the world. The objects stay inactive until their components
// are set up.
class GiveTakeTest : public QuestTest {
 protected:
  eng::Animator* makeAnimator(eng::SceneObject* o) {
    auto* a = o->addComponent<eng::Animator>();
    a->states = {{"Idle", "", 1, true, 1}, {"Take", "", 1, false, 1}, {"Wave", "", 1, false, 1}};
    a->defaultState = "Idle";
    return a;
  }
};

TEST_F(GiveTakeTest, LeavingItsStateCallsTheHolderAndOtherStatesDoNot) {
  eng::SceneObject* o = inactive("Character");
  eng::Animator* a = makeAnimator(o);
  auto* hook = o->addComponent<GiveTakeObjAnim>();
  hook->stateName = "Take";
  ObjectsHolder* holder = o->addComponent<ObjectsHolder>();
  eng::SceneObject* held = inactive("Held", o);
  eng::SceneObject* world = e.createObject("World");
  // The held object starts hidden and the world one shown, so picking up has to flip both.
  holder->objects = {held};
  holder->objToDisableOrDisable = world;
  o->setActive(true);
  a->play("Wave");
  a->play("Idle");
  EXPECT_EQ(hook->exits, 0);
  a->play("Take");
  a->play("Idle");
  EXPECT_EQ(hook->exits, 1);
  EXPECT_TRUE(shown(held));  // picked up
  EXPECT_FALSE(shown(world));
  // The same exit now works the other way round, putting both objects back as they began.
  hook->isGiver = true;
  a->play("Take");
  a->play("Idle");
  EXPECT_FALSE(shown(held));  // given
  EXPECT_TRUE(shown(world));
  // Switched off, it hears nothing.
  hook->setEnabled(false);
  a->play("Take");
  a->play("Idle");
  EXPECT_EQ(hook->exits, 2);
}

TEST_F(GiveTakeTest, WithoutAHolderTheExitDoesNothing) {
  eng::SceneObject* o = inactive("Figure");
  eng::Animator* a = makeAnimator(o);
  auto* hook = o->addComponent<GiveTakeObjAnim>();
  hook->stateName = "Take";
  o->setActive(true);
  a->play("Take");
  a->play("Idle");
  // The exit is still counted, so the hook did run and merely found no holder to call.
  EXPECT_EQ(hook->exits, 1);
}

}  // namespace
