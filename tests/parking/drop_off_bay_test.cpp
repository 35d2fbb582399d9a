// The passenger drop-off bay: the bus frozen in it, the ring filling in 5 s, the passengers sent
// walking, the doors 3.5 s later, the level complete 10 s after the fill, once.
#include "parking/_parking_manager.h"

#include <gtest/gtest.h>

#include "parking_fixture.h"
#include "platform/media/audio.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/image.h"
#include "quests/destination_texts.h"
#include "quests/move_to_yourpoint.h"

namespace {

using eng::Vec3;
using parking_testing::ParkingTest;

// Holds a bus in a drop-off bay and follows the timed sequence that this starts. The set-up gives
// the bus its pick points and door through the shared DestinationTexts instance, and gives the bay
// its ring, marker, fade and two passengers, before either is activated. Moving the bus into the
// bay freezes it and fills the ring; the full ring sends the passengers off, and later waits open
// the doors and complete the level. The test steps time just past each stage, so it depends on
// those delays.
class DropOff : public ParkingTest {
 protected:
  void SetUp() override {
    makeGameManager();
    gm->LevelCompletePanel = panel("Level Complete");
    eng::AudioClips::add("Pick", 1);
    gm->PickSound = e.createObject("Pick")->addComponent<eng::AudioSource>();
    gm->PickSound->clip = eng::AudioClips::find("Pick");
    // The bay covers z = -4 to 4, so the bus starts well outside it and the sequence waits for the
    // test to move it.
    bus = makePlayerVehicle(Vec3(0, 0, -30));
    // The bus's remarks component with its pick points and a door that swings open.
    eng::SceneObject* texts = inactive("Bus Texts", bus);
    auto* remarks = texts->addComponent<DestinationTexts>();
    for (int i = 0; i < 2; ++i) remarks->PickPoints.push_back(panel("Pick Point"));
    door = e.createObject("Door", bus);
    auto* swing = door->addComponent<eng::TweenAnimation>();
    // The door must stay shut until the bay plays the swing, so the tween may not start by itself.
    swing->autoPlay = false;
    eng::TweenStep open;
    open.property = eng::TweenProperty::LocalEulerAngles;
    open.endValue = Vec3(0, 80, 0);
    open.duration = 0.5f;
    swing->steps = {open};
    remarks->Doors = {door};
    texts->setActive(true);
    eng::SceneObject* o = triggerBox("Bay", Vec3(0, 1, 0), Vec3(6, 3, 8));
    dropOff = o->addComponent<_parkingManager>();
    dropOff->ParkingImage = panel("Ring");
    ring = dropOff->ParkingImage->addComponent<eng::Image>();
    ring->setFillAmount(0);
    dropOff->ParkingParticle = e.createObject("Marker");
    dropOff->FadeInOutImage = e.createObject("Fade");
    for (int i = 0; i < 2; ++i) {
      eng::SceneObject* p = e.createObject("Passenger");
      p->addComponent<MoveToYourpoint>();
      dropOff->Passangers.push_back(p);
    }
    o->setActive(true);
    frames(1);
  }
  // A kinematic body is the sign that the bay is holding the bus.
  bool frozen() const { return bus->getComponent<eng::Rigidbody>()->isKinematic(); }

  eng::SceneObject* bus = nullptr;
  eng::SceneObject* door = nullptr;
  _parkingManager* dropOff = nullptr;
  eng::Image* ring = nullptr;
};

TEST_F(DropOff, TheBusIsHeldFiveSecondsThenThePassengersGoTheDoorsOpenAndTheLevelEnds) {
  bus->transform().setPosition(Vec3(0, 0, 0));
  frames(2);
  EXPECT_TRUE(frozen());
  EXPECT_TRUE(shown(dropOff->ParkingImage));
  EXPECT_TRUE(shown(DestinationTexts::instance->PickPoints[0]));
  seconds(2.5);
  EXPECT_NEAR(ring->fillAmount(), 0.5f, 0.02f);
  // This brings the hold to just over 5 s, when the ring is full. The passengers have their two
  // pick points and are walking, but the sound and the doors are still 3.5 s away.
  seconds(2.6);
  EXPECT_FALSE(dropOff->isPasangersPicked);
  EXPECT_FALSE(shown(dropOff->ParkingImage));
  EXPECT_FALSE(shown(dropOff->ParkingParticle));
  for (const eng::ObjectRef& p : dropOff->Passangers) {
    auto* walker = p->getComponent<MoveToYourpoint>();
    EXPECT_TRUE(walker->walkPlz);
    EXPECT_EQ(walker->MoToThisPoints.size(), 2u);
  }
  EXPECT_EQ(gm->PickSound->playCount(), 0);
  // About 8.7 s in, the doors are some 0.2 s into a swing of 0.5 s, so the tween is still playing
  // when it is checked.
  seconds(3.6);
  EXPECT_EQ(gm->PickSound->playCount(), 1);
  EXPECT_TRUE(door->getComponent<eng::TweenAnimation>()->isPlaying());
  EXPECT_FALSE(shown(gm->LevelCompletePanel));
  EXPECT_TRUE(frozen());
  // About 15.2 s in, just past the 10 s wait that follows the fill at 5 s; the bus is released
  // together with the completion.
  seconds(6.5);
  EXPECT_TRUE(shown(gm->LevelCompletePanel));
  EXPECT_FALSE(frozen());
  for (const eng::ObjectRef& p : dropOff->Passangers) EXPECT_FALSE(shown(p));
  EXPECT_FALSE(shown(DestinationTexts::instance->PickPoints[0]));
  EXPECT_FALSE(shown(dropOff->FadeInOutImage));
  EXPECT_NEAR(door->transform().localEulerAngles().y, 80, 0.01f);
  // Spent: staying on does nothing more.
  gm->LevelCompletePanel->setActive(false);
  // Longer than the 10 s wait, and the panel was hidden by hand, so a second completion would show
  // it again.
  seconds(12);
  EXPECT_FALSE(shown(gm->LevelCompletePanel));
}

}  // namespace
