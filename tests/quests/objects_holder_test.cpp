// ObjectsHolder: the approach at 3 m/s and 250 degrees a second, the trigger for each state, the
// held objects by index and the states SetStateOfPlayer accepts.
#include "quests/objects_holder.h"

#include <gtest/gtest.h>

#include "platform/core/math.h"
#include "platform/media/animator.h"
#include "quest_fixture.h"

namespace {

using eng::Vec3;
using quest_testing::QuestTest;

class ObjectsHolderTest : public QuestTest {
 protected:
  // The Figure with its animator is added before the owner is activated, so the holder wakes with
  // it already beneath. The test never hands the animator to the holder, yet expects the triggers
  // to arrive on it.
  void SetUp() override {
    eng::SceneObject* c = inactive("Hands owner");
    animator = e.createObject("Figure", c)->addComponent<eng::Animator>();
    animator->states = {{"Idle", "", 1, true, 1}};
    holder = c->addComponent<ObjectsHolder>();
    c->setActive(true);
    frames(1);
  }
  // Makes a place to walk to: the holder should end at its position, turned by yaw degrees about
  // the vertical axis.
  eng::SceneObject* stand(const Vec3& p, float yaw) {
    eng::SceneObject* s = at("Stand", p);
    s->transform().setEulerAngles(Vec3(0, yaw, 0));
    return s;
  }
  ObjectsHolder* holder = nullptr;
  eng::Animator* animator = nullptr;
};

TEST_F(ObjectsHolderTest, TheApproachMovesAtThreeMetresAndTurnsAt250DegreesASecond) {
  holder->PickUpObject(0, stand(Vec3(6, 0, 0), 180), nullptr);
  frames(25);  // half a second
  eng::Transform& t = holder->transform();
  // Half a second at 3 m/s is 1.5 m, and at 250 degrees a second it is 125 of the 180 degrees.
  EXPECT_NEAR(t.position().x, 1.5f, 1e-3f);
  EXPECT_NEAR(eng::angleBetween(t.rotation(), eng::identityQuat()), 125, 0.5f);
  EXPECT_EQ(holder->playerStateForObjectGrabbing, PlayerStateForObjectGrabbing::Grabbing);
  // Together with the first 25 this is 101 frames of 0.02 s, one more than the 2 s walk needs. The
  // turn ends sooner, after 0.72 s, so the distance decides when the state returns to Normal.
  frames(76);  // 6 m take 2 s
  EXPECT_LT(glm::distance(t.position(), Vec3(6, 0, 0)), 1e-3f);
  EXPECT_EQ(holder->playerStateForObjectGrabbing, PlayerStateForObjectGrabbing::Normal);
}

// state is the number given to SetStateOfPlayer, and trigger is the animator trigger that must
// then be set exactly once.
struct TriggerCase {
  const char* name;
  int state;
  const char* trigger;
};

class StateTriggerTest : public ObjectsHolderTest,
                         public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(StateTriggerTest, ArrivingRewindsTheAnimatorAndSetsTheStatesTrigger) {
  const TriggerCase& c = GetParam();
  // Starting at 0.6 of the clip makes the rewind visible: without it the time would still be far
  // above the 0.1 checked below.
  animator->play("Idle", 0, 0.6f);
  frames(1);
  // The target is the holder's own pose, so there is nothing to walk or turn and it arrives on the
  // next frame.
  holder->targetPosition = holder->transform().position();
  holder->targetRotation = holder->transform().rotation();
  holder->SetStateOfPlayer(c.state);
  frames(1);
  EXPECT_EQ(animator->triggerCount(c.trigger), 1);
  EXPECT_LT(animator->normalizedTime(), 0.1f);
  EXPECT_EQ(holder->playerStateForObjectGrabbing, PlayerStateForObjectGrabbing::Normal);
}

INSTANTIATE_TEST_SUITE_P(States, StateTriggerTest,
                         ::testing::Values(TriggerCase{"Grabbing", 1, "PickingObject"},
                                           TriggerCase{"Giving", 2, "GivingObject"},
                                           TriggerCase{"PlacingOnGround", 3, "PlaceObjects"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ObjectsHolderTest, OtherStateNumbersAreNormalAndIndicesOutsideTheListChangeNothing) {
  for (int s : {0, 4, -1, 99}) {
    // State 2 comes first so that the holder has to leave it; otherwise Normal could simply be
    // left over from before.
    holder->SetStateOfPlayer(2);
    holder->SetStateOfPlayer(s);
    EXPECT_EQ(holder->playerStateForObjectGrabbing, PlayerStateForObjectGrabbing::Normal) << s;
  }
  eng::SceneObject* box = inactive("Box");
  holder->objects = {box};
  // With one object in the list only index 0 is valid, so 3 and -1 try both sides of the range.
  holder->EnableRequiredObject(3);
  holder->EnableRequiredObject(-1);
  EXPECT_FALSE(shown(box));
  holder->EnableRequiredObject(0);
  EXPECT_TRUE(shown(box));
  holder->DisableRequriedObject(0);
  EXPECT_FALSE(shown(box));
}

TEST_F(ObjectsHolderTest, ALaterHolderIsIgnored) {
  eng::SceneObject* o = e.createObject("Second");
  o->addComponent<ObjectsHolder>();
  // The fixture's holder woke first and must stay the shared instance.
  EXPECT_EQ(ObjectsHolder::instance.get(), holder);
}

}  // namespace
