// QuestPickupObject with the character's ObjectsHolder and the animation hook: taking and giving
// on foot from the trigger to the end of the animation, and arriving in a vehicle.
#include "quests/quest_pickup_object.h"

#include <gtest/gtest.h>

#include "platform/media/animator.h"
#include "quest_fixture.h"
#include "quests/give_take_obj_anim.h"
#include "quests/objects_holder.h"

namespace {

using eng::Vec3;
using quest_testing::QuestTest;

// The character with hands: an animator whose take and give states (one second each) lead back
// to Idle, a hook on each, and a held box and a held parcel.
class ExchangeTest : public QuestTest {
 protected:
  void SetUp() override {
    ground();
    eng::SceneObject* c = character(Vec3(0, 0, -6));
    c->setActive(false);
    eng::SceneObject* hands = e.createObject("Hands", c);
    animator = hands->addComponent<eng::Animator>();
    animator->states = {
        {"Idle", "", 1, true, 1}, {"Take", "", 1, false, 1}, {"Give", "", 1, false, 1}};
    animator->defaultState = "Idle";
    animator->transitions = {{"", "Take", "PickingObject", "", true, -1},
                             {"", "Give", "GivingObject", "", true, -1},
                             {"Take", "Idle", "", "", true, 1},
                             {"Give", "Idle", "", "", true, 1}};
    auto* take = hands->addComponent<GiveTakeObjAnim>();
    take->stateName = "Take";
    auto* give = hands->addComponent<GiveTakeObjAnim>();
    give->stateName = "Give";
    give->isGiver = true;
    holder = c->addComponent<ObjectsHolder>();
    held = {e.createObject("Held box", hands), e.createObject("Held parcel", hands)};
    for (eng::SceneObject* h : held) h->setActive(false);
    holder->objects = {held[0], held[1]};
    c->setActive(true);
    van = vehicle("Van", Vec3(30, 0, 0));
    quest = makeQuest("Q", {ofType(QuestTypes::PickDropObj), ofType(QuestTypes::Kill)});
    makeScene({quest});
    startFirstQuest();
  }
  // A spot round (0, 0, 0), 4 m across; the character must stand at (1, 0, 1) facing east.
  QuestPickupObject* spot(bool isPicker, eng::SceneObject* worldObject) {
    eng::SceneObject* o = triggerZone("Spot", Vec3(4, 3, 4));
    auto* s = o->addComponent<QuestPickupObject>();
    s->zone = e.createObject("Zone", o);
    s->pickupPoint = at("Stand", Vec3(1, 0, 1), o);
    s->pickupPoint->transform().setEulerAngles(Vec3(0, 90, 0));
    eng::SceneObject* figure = e.createObject("Figure", o);
    s->animator = figure->addComponent<eng::Animator>();
    s->objToPick = worldObject;
    s->objType = 1;
    s->isPicker = isPicker;
    o->setActive(true);
    return s;
  }
  void walkIn() {
    character()->transform().setPosition(Vec3(0, 0, -1));
    frames(2);
  }

  eng::Animator* animator = nullptr;
  ObjectsHolder* holder = nullptr;
  std::vector<eng::SceneObject*> held;
  eng::SceneObject* van = nullptr;
  Quest* quest = nullptr;
};

TEST_F(ExchangeTest, TakingOnFootWalksToTheSpotPlaysTheTakeAndAdvancesWhenItEnds) {
  EXPECT_EQ(ObjectsHolder::instance.get(), holder);
  EXPECT_EQ(holder->characterAnimator(), animator);
  eng::SceneObject* parcel = e.createObject("Parcel");
  QuestPickupObject* s = spot(false, parcel);
  route->target = &s->object();
  route->showPath = true;
  walkIn();
  EXPECT_TRUE(s->exchangeStarted);
  EXPECT_FALSE(shown(s->zone));
  EXPECT_FALSE(s->object().getComponent<eng::BoxCollider>()->enabled());
  EXPECT_EQ(s->animator->triggerCount("GiveObject"), 1);
  EXPECT_EQ(holder->playerStateForObjectGrabbing, PlayerStateForObjectGrabbing::Grabbing);
  EXPECT_EQ(route->target.get(), nullptr);  // the route is cleared for the exchange
  EXPECT_FALSE(route->showPath);
  // 2.2 m to go at 3 m/s: 0.75 s to arrive, then a second of the take.
  seconds(0.9);
  EXPECT_EQ(holder->playerStateForObjectGrabbing, PlayerStateForObjectGrabbing::Normal);
  // On the spot (the on-foot controller keeps its skin above the ground).
  const Vec3 p = character()->transform().position();
  EXPECT_LT(glm::distance(Vec3(p.x, 0, p.z), Vec3(1, 0, 1)), 0.001f);
  EXPECT_EQ(animator->triggerCount("PickingObject"), 1);
  EXPECT_EQ(quest->currentQuestPartIndex, 0);
  seconds(1.1);
  EXPECT_EQ(quest->currentQuestPartIndex, 1);
  EXPECT_TRUE(shown(held[1]));
  EXPECT_FALSE(shown(held[0]));
  EXPECT_FALSE(shown(parcel));
  // The spot goes 10 s after the exchange began.
  seconds(7.5);
  EXPECT_TRUE(shown(&s->object()));
  seconds(0.6);
  EXPECT_FALSE(shown(&s->object()));
}

TEST_F(ExchangeTest, GivingOnFootShowsTheWorldObjectAndEmptiesTheHands) {
  eng::SceneObject* parcel = inactive("Parcel");
  held[1]->setActive(true);
  holder->currentObjHoldingIndex = 1;
  spot(true, parcel);
  walkIn();
  EXPECT_EQ(holder->playerStateForObjectGrabbing, PlayerStateForObjectGrabbing::Giving);
  seconds(2.2);
  EXPECT_EQ(animator->triggerCount("GivingObject"), 1);
  EXPECT_EQ(quest->currentQuestPartIndex, 1);
  EXPECT_FALSE(shown(held[1]));
  EXPECT_TRUE(shown(parcel));
}

TEST_F(ExchangeTest, ArrivingInAVehicleOnlyAsksThePlayerToGetOut) {
  eng::SceneObject* parcel = e.createObject("Parcel");
  QuestPickupObject* s = spot(false, parcel);
  drive(van);
  van->transform().setPosition(Vec3(0, 0, 0));
  frames(2);
  EXPECT_FALSE(s->exchangeStarted);
  EXPECT_TRUE(shown(s->zone));
  EXPECT_TRUE(shown(ui->panels.getOutCar));
  EXPECT_EQ(holder->playerStateForObjectGrabbing, PlayerStateForObjectGrabbing::Normal);
  EXPECT_EQ(ui->vehicleGetOutBtn->listenerCount(), 1u);
  ui->vehicleGetOutBtn->click();
  EXPECT_FALSE(shown(ui->panels.getOutCar));
  EXPECT_EQ(ui->vehicleGetOutBtn->listenerCount(), 0u);
  seconds(2);
  EXPECT_EQ(quest->currentQuestPartIndex, 0);
  EXPECT_TRUE(shown(parcel));
}

}  // namespace
