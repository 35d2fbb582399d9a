// PersonPickup: the parking bar at time scale 1 and 0, leaving the zone early, the walk to the
// passenger door on the mesh (and straight there without one), sitting down and riding along.
#include "quests/person_pickup.h"

#include <gtest/gtest.h>

#include "platform/media/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "quest_fixture.h"

namespace {

using eng::Vec3;
using quest_testing::DeliveryTest;

class PersonPickupTest : public DeliveryTest {
 protected:
  void SetUp() override {
    DeliveryTest::SetUp();
    drive(van);
  }
  // A waiting passenger whose zone (10 by 10 m, round the origin) the van can drive into; the
  // figure stands 5 m east.
  void makePassenger() {
    eng::SceneObject* o = triggerZone("Passenger", Vec3(10, 4, 10));
    pickup = o->addComponent<PersonPickup>();
    pickup->zone = e.createObject("Zone", o);
    eng::SceneObject* figure = at("Figure", Vec3(5, 0, 0), o);
    animator = figure->addComponent<eng::Animator>();
    auto* body = figure->addComponent<eng::CapsuleCollider>();
    body->setIsTrigger(true);
    figure->addComponent<eng::NavMeshAgent>();
    pickup->animator = animator;
    o->setActive(true);
  }
  void driveIn() { bringIn(van); }
  void driveOut() {
    van->transform().setPosition(Vec3(0, 0, -40));
    frames(2);
  }
  eng::SceneObject* figure() { return &animator->object(); }
  bool getOutShown() { return shown(&ui->vehicleGetOutBtn->object()); }

  PersonPickup* pickup = nullptr;
  eng::Animator* animator = nullptr;
};

TEST_F(PersonPickupTest, TheBarFillsInTwoGameSecondsAndStandsStillWhilePaused) {
  makePassenger();
  driveIn();
  EXPECT_TRUE(pickup->inTrigger());
  EXPECT_TRUE(shown(gm->parkingBarObject));
  EXPECT_FALSE(getOutShown());
  const float start = pickup->parkFillAmount();
  seconds(1);
  EXPECT_NEAR(pickup->parkFillAmount() - start, 0.5f, 0.011f);
  EXPECT_FLOAT_EQ(gm->parkingFillBar->fillAmount(), pickup->parkFillAmount());
  e.time().setTimeScale(0);
  const float paused = pickup->parkFillAmount();
  frames(100);
  EXPECT_FLOAT_EQ(pickup->parkFillAmount(), paused);
  EXPECT_EQ(pickup->passengerState, 0);
}

TEST_F(PersonPickupTest, LeavingBeforeTheBarIsFullEmptiesItAndThePassengerKeepsWaiting) {
  makePassenger();
  driveIn();
  seconds(1.9 - 0.04);
  ASSERT_LT(pickup->parkFillAmount(), 1);
  driveOut();
  EXPECT_FALSE(pickup->inTrigger());
  EXPECT_FLOAT_EQ(pickup->parkFillAmount(), 0);
  EXPECT_FALSE(shown(gm->parkingBarObject));
  EXPECT_FLOAT_EQ(gm->parkingFillBar->fillAmount(), 0);
  EXPECT_TRUE(getOutShown());
  seconds(1);
  EXPECT_EQ(pickup->passengerState, 0);
  EXPECT_EQ(figure()->transform().position(), Vec3(5, 0, 0));
  // Coming back starts from empty.
  driveIn();
  EXPECT_LT(pickup->parkFillAmount(), 0.05f);
}

TEST_F(PersonPickupTest, AFullBarWalksThePassengerOnTheMeshIntoTheSeatAndTheQuestMovesOn) {
  ground();
  makePassenger();
  frames(2);
  driveIn();
  seconds(2.1);
  ASSERT_EQ(pickup->passengerState, 1);
  EXPECT_TRUE(pickup->pathFound);
  EXPECT_TRUE(animator->getBool("Walk"));
  EXPECT_FALSE(shown(pickup->zone));
  EXPECT_FALSE(shown(gm->parkingBarObject));
  EXPECT_FALSE(shown(ui->panels.vehicleControl));  // hidden while the passenger walks
  auto* fittings = van->getComponent<eng::CarComponents>();
  EXPECT_EQ(pickup->vehicleEntryPoint.get(), fittings->passengeEntryPoint.get());
  EXPECT_EQ(pickup->sittingPoint.get(), fittings->passengerSitPoint.get());
  // It walks with its agent, not in a straight line through the van.
  EXPECT_TRUE(figure()->getComponent<eng::NavMeshAgent>()->hasPath());
  for (int i = 0; i < 500 && pickup->passengerState == 1; ++i) frames(1);
  ASSERT_EQ(pickup->passengerState, 2);
  EXPECT_FALSE(animator->getBool("Walk"));
  EXPECT_TRUE(animator->getBool("Sitting"));
  EXPECT_EQ(fittings->passenger.get(), figure());
  EXPECT_EQ(figure()->parent(), fittings->passengerSitPoint.get());
  EXPECT_FALSE(figure()->getComponent<eng::NavMeshAgent>()->enabled());
  EXPECT_FALSE(figure()->getComponent<eng::CapsuleCollider>()->enabled());
  EXPECT_TRUE(shown(ui->panels.vehicleControl));
  EXPECT_TRUE(getOutShown());
  EXPECT_EQ(quest->currentQuestPartIndex, 1);
  EXPECT_FALSE(shown(&pickup->object()));
  EXPECT_TRUE(shown(figure()));  // under the van now
  // It rides along.
  van->transform().setPosition(Vec3(20, 0, 30));
  frames(1);
  EXPECT_EQ(figure()->transform().position(), fittings->passengerSitPoint->transform().position());
}

TEST_F(PersonPickupTest, WithoutAPathThePassengerWalksStraightAtThreeMetresASecond) {
  makePassenger();  // no walkable ground: no mesh, no path
  driveIn();
  seconds(2.1);
  ASSERT_EQ(pickup->passengerState, 1);
  EXPECT_FALSE(pickup->pathFound);
  EXPECT_TRUE(shown(ui->panels.vehicleControl));  // the controls stay
  const Vec3 door = pickup->vehicleEntryPoint->transform().position();
  const float before = glm::distance(figure()->transform().position(), door);
  frames(10);
  const float after = glm::distance(figure()->transform().position(), door);
  EXPECT_NEAR(before - after, 3 * 0.2f, 0.01f);
  seconds(2);
  EXPECT_EQ(pickup->passengerState, 2);
  EXPECT_EQ(quest->currentQuestPartIndex, 1);
}

TEST_F(PersonPickupTest, AVehicleOfTwoCollidersIsInsideUntilItsLastOneLeaves) {
  auto* cabin = van->addComponent<eng::BoxCollider>();
  cabin->setSize(Vec3(1.6f, 0.6f, 2));
  cabin->setCenter(Vec3(0, 1, -3.5f));  // a trailer behind the body
  makePassenger();
  driveIn();
  seconds(1);
  // Half out: the body has left the zone, the trailer is still in it.
  van->transform().setPosition(Vec3(0, 0, 8));
  frames(2);
  EXPECT_TRUE(pickup->inTrigger());
  EXPECT_GT(pickup->parkFillAmount(), 0.5f);
  driveOut();
  EXPECT_FALSE(pickup->inTrigger());
  EXPECT_FLOAT_EQ(pickup->parkFillAmount(), 0);
  EXPECT_TRUE(getOutShown());
}

TEST_F(PersonPickupTest, ACharacterOnFootFillsNothing) {
  makePassenger();
  character()->transform().setPosition(Vec3(0, 0, 0));
  seconds(3);
  EXPECT_FALSE(pickup->inTrigger());
  EXPECT_EQ(pickup->passengerState, 0);
}

}  // namespace
