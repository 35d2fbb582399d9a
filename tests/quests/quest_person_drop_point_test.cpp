// QuestPersonDropPoint: a vehicle with nobody in its passenger seat is ignored; one with a
// passenger fills the bar, leaving early empties it, and a full bar puts the passenger out upright
// at the door, advances the quest and clears both away 5 s later.
#include "quests/quest_person_drop_point.h"

#include <gtest/gtest.h>

#include "platform/core/math.h"
#include "platform/media/animator.h"
#include "quest_fixture.h"

namespace {

using eng::Vec3;
using quest_testing::DeliveryTest;

class DropPointTest : public DeliveryTest {
 protected:
  void SetUp() override {
    DeliveryTest::SetUp();
    drive(van);
    eng::SceneObject* o = triggerZone("DropOff", Vec3(10, 4, 10));
    drop = o->addComponent<QuestPersonDropPoint>();
    drop->zone = e.createObject("Zone", o);
    o->setActive(true);
  }
  // Someone in the van's passenger seat, turned with the seat.
  eng::SceneObject* seatPassenger() {
    auto* fittings = van->getComponent<eng::CarComponents>();
    eng::SceneObject* seat = fittings->passengerSitPoint.get();
    seat->transform().setEulerAngles(Vec3(0, 90, 0));
    eng::SceneObject* p = inactive("Rider");
    p->transform().setPositionAndRotation(seat->transform().position(),
                                          seat->transform().rotation());
    p->addComponent<eng::Animator>()->setBool("Sitting", true);
    p->addComponent<eng::CapsuleCollider>()->setEnabled(false);
    p->setParent(seat);
    p->setActive(true);
    fittings->passenger = p;
    return p;
  }
  void driveIn() { bringIn(van); }

  QuestPersonDropPoint* drop = nullptr;
};

TEST_F(DropPointTest, AVehicleWithAnEmptyPassengerSeatIsIgnored) {
  driveIn();
  seconds(3);
  EXPECT_FALSE(drop->inTrigger());
  EXPECT_FLOAT_EQ(drop->parkFillAmount(), 0);
  EXPECT_FALSE(shown(gm->parkingBarObject));
  EXPECT_EQ(quest->currentQuestPartIndex, 0);
  EXPECT_TRUE(shown(&drop->object()));
}

TEST_F(DropPointTest, LeavingEarlyEmptiesTheBarAndKeepsThePassengerAboard) {
  eng::SceneObject* rider = seatPassenger();
  driveIn();
  seconds(1);
  EXPECT_TRUE(shown(gm->parkingBarObject));
  EXPECT_GT(drop->parkFillAmount(), 0.4f);
  van->transform().setPosition(Vec3(0, 0, -40));
  frames(2);
  EXPECT_FLOAT_EQ(drop->parkFillAmount(), 0);
  EXPECT_FALSE(shown(gm->parkingBarObject));
  EXPECT_EQ(van->getComponent<eng::CarComponents>()->passenger.get(), rider);
}

TEST_F(DropPointTest, AFullBarPutsThePassengerOutUprightAtTheDoorAndClearsUpFiveSecondsLater) {
  eng::SceneObject* rider = seatPassenger();
  eng::ObjectRef riderRef = rider;
  eng::ObjectRef dropRef = &drop->object();
  auto* fittings = van->getComponent<eng::CarComponents>();
  driveIn();
  seconds(2.1);
  EXPECT_EQ(quest->currentQuestPartIndex, 1);
  EXPECT_EQ(rider->parent(), nullptr);
  EXPECT_EQ(rider->transform().position(), fittings->passengeEntryPoint->transform().position());
  EXPECT_LT(eng::angleBetween(rider->transform().rotation(), eng::identityQuat()), 0.01f);
  EXPECT_TRUE(rider->getComponent<eng::CapsuleCollider>()->enabled());
  auto* a = rider->getComponent<eng::Animator>();
  EXPECT_TRUE(a->getBool("Idle"));
  EXPECT_FALSE(a->getBool("Sitting"));
  EXPECT_EQ(fittings->passenger.get(), nullptr);  // nobody left to drop twice
  EXPECT_FALSE(shown(&drop->object()));
  EXPECT_FALSE(shown(drop->zone));
  EXPECT_FALSE(shown(gm->parkingBarObject));
  // The van driving off does not take the passenger along.
  van->transform().setPosition(Vec3(30, 0, 0));
  seconds(4.5);
  EXPECT_NE(riderRef.get(), nullptr);
  EXPECT_NE(dropRef.get(), nullptr);
  seconds(0.6);
  EXPECT_EQ(riderRef.get(), nullptr);
  EXPECT_EQ(dropRef.get(), nullptr);
}

}  // namespace
