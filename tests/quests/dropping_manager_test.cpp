// DroppingManager with the bus's DestinationTexts and the passengers' MoveToYourpoint: the bus
// stops dead, the image fills over 5 s for show, the passengers walk off after 5 s and the level is
// complete 12 s after the bus came in.
#include "quests/dropping_manager.h"

#include <gtest/gtest.h>

#include "platform/media/animator.h"
#include "quest_fixture.h"
#include "quests/destination_texts.h"
#include "quests/move_to_yourpoint.h"

namespace {

using eng::Vec3;
using quest_testing::QuestTest;

// Follows one arrival from start to end. The bus waits outside the zone, is set down inside it,
// and the checks then fall just after each point on the timeline: arrival, half fill, passengers
// leaving, level complete.
TEST_F(QuestTest, TheBusStopWalksThePassengersOffAndCompletesTheLevelTwelveSecondsLater) {
  makeManagers(quest_testing::Mode::Parking);
  character()->setTag("Untagged");  // in the bus levels the bus is the "Player"
  gm->DropSound = e.createObject("Drop")->addComponent<eng::AudioSource>();
  eng::AudioClips::add("Drop", 1);
  gm->DropSound->clip = eng::AudioClips::find("Drop");
  // Kept inactive until its tag, body, collider and texts are in place, so its components first
  // run on a finished bus. At z = -40 it is far outside the stop zone, which reaches 7 m either
  // side of the origin.
  eng::SceneObject* bus = inactive("Bus");
  bus->setTag("Player");
  bus->transform().setPosition(Vec3(0, 0, -40));
  auto* body = bus->addComponent<eng::Rigidbody>();
  // This test lays no ground of its own, so gravity would pull the bus down out of the zone's
  // height.
  body->setUseGravity(false);
  bus->addComponent<eng::BoxCollider>()->setSize(Vec3(2, 3, 10));
  auto* texts = bus->addComponent<DestinationTexts>();
  eng::SceneObject* walker = inactive("Walker");
  walker->addComponent<eng::Animator>()->states = {{"Idle", "", 1, true, 1},
                                                   {"Walk", "", 1, true, 1}};
  auto* walk = walker->addComponent<MoveToYourpoint>();
  texts->DropPassanges = {walker};
  // The points start hidden so that showing them on arrival can be seen. All five must later turn
  // up in the walker's MoToThisPoints.
  for (int i = 0; i < 5; ++i) texts->DropPoints.push_back(inactive("Point" + std::to_string(i)));
  bus->setActive(true);

  eng::SceneObject* stop = triggerZone("Stop", Vec3(6, 4, 14));
  auto* manager = stop->addComponent<DroppingManager>();
  manager->ParkingImage = inactive("Fill")->addComponent<eng::Image>();
  manager->ParkingImage->setFillAmount(0);
  manager->DropingPoint = e.createObject("Marker");
  stop->setActive(true);
  frames(1);

  // The bus is set down in the middle of the zone rather than driven in. The trigger is only
  // noticed as frames run, hence the two frames before the checks.
  bus->transform().setPosition(Vec3(0, 0, 0));
  frames(2);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_TRUE(shown(&manager->ParkingImage->object()));
  for (const eng::ObjectRef& p : texts->DropPoints) EXPECT_TRUE(shown(p));
  EXPECT_TRUE(gm->DropSound->isPlaying());
  seconds(2.5);
  // 2.5 s of the 5 s fill is one half. The tolerance of 0.03 is worth 0.15 s, which covers the two
  // frames already run.
  EXPECT_NEAR(manager->ParkingImage->fillAmount(), 0.5f, 0.03f);
  seconds(2.5);
  EXPECT_FALSE(shown(manager->DropingPoint));
  EXPECT_FALSE(shown(&manager->ParkingImage->object()));
  EXPECT_LT(manager->ParkingImage->fillAmount(), 0.01f);  // emptied (the bus still stays)
  EXPECT_TRUE(shown(walker));
  EXPECT_TRUE(walk->walkPlz);
  EXPECT_EQ(walk->MoToThisPoints.size(), 5u);
  EXPECT_EQ(walker->getComponent<eng::Animator>()->currentStateName(), "Walk");
  EXPECT_FALSE(shown(gm->LevelCompletePanel));
  // 2.5 + 2.5 + 7.1 s and the two frames come to just over 12 s since the bus came in.
  seconds(7.1);
  EXPECT_TRUE(shown(gm->LevelCompletePanel));
}

TEST_F(QuestTest, ABusOfSeveralCollidersStopsOnceAndCompletesTheLevelOnce) {
  makeManagers(quest_testing::Mode::Camper);  // each completion logs its event: they count it
  character()->setTag("Untagged");
  gm->DropSound = e.createObject("Drop")->addComponent<eng::AudioSource>();
  eng::AudioClips::add("Drop", 1);
  gm->DropSound->clip = eng::AudioClips::find("Drop");
  eng::SceneObject* bus = inactive("Bus");
  bus->setTag("Player");
  bus->transform().setPosition(Vec3(0, 0, -40));
  bus->addComponent<eng::Rigidbody>()->setUseGravity(false);
  // Three colliders under one rigidbody all lie inside the zone, so a single arrival can touch the
  // trigger three times.
  for (float z : {-3.0f, 0.0f, 3.0f})  // cab, body, tail
    e.createObject("Part", bus)->addComponent<eng::BoxCollider>()->setCenter(Vec3(0, 1, z));
  bus->setActive(true);
  eng::SceneObject* stop = triggerZone("Stop", Vec3(6, 4, 14));
  auto* manager = stop->addComponent<DroppingManager>();
  manager->ParkingImage = inactive("Fill")->addComponent<eng::Image>();
  manager->ParkingImage->setFillAmount(0);
  stop->setActive(true);
  frames(1);

  bus->transform().setPosition(Vec3(0, 0, 0));
  seconds(2.5);
  EXPECT_EQ(gm->DropSound->playCount(), 1);
  // If each collider advanced the fill, it would have reached its end by now instead of one half.
  EXPECT_NEAR(manager->ParkingImage->fillAmount(), 0.5f, 0.03f) << "one fill a step, not three";
  // This makes 12.5 s in all, late enough for a second completion begun on the same arrival to
  // have shown up as well.
  seconds(10);
  EXPECT_EQ(gm->DropSound->playCount(), 1);
  EXPECT_TRUE(shown(gm->LevelCompletePanel));
  // The panel looks the same however often it is opened, so the count of logged events is what
  // proves a single completion.
  EXPECT_EQ(loggedTimes("CVS_LvlNo_1_LC"), 1u);
}

}  // namespace
