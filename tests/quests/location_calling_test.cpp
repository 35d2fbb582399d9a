// LocationCalling: the character's arrival plays the place's own sound and ducks the other
// source to 0.05 for 2 s; a vehicle does not.
#include "quests/location_calling.h"

#include <gtest/gtest.h>

#include "quest_fixture.h"

namespace {

using eng::Vec3;
using quest_testing::QuestTest;

TEST_F(QuestTest, ArrivingOnFootPlaysThePlaceAndDucksTheOtherSourceForTwoSeconds) {
  eng::AudioClips::add("Bells", 5);
  eng::AudioClips::add("Radio", 60);
  auto* radio = e.createObject("Radio")->addComponent<eng::AudioSource>();
  radio->clip = eng::AudioClips::find("Radio");
  eng::SceneObject* o = triggerZone("Church", Vec3(6, 4, 6));
  auto* bells = o->addComponent<eng::AudioSource>();
  bells->clip = eng::AudioClips::find("Bells");
  auto* place = o->addComponent<LocationCalling>();
  place->OtherAudioSource = radio;
  o->setActive(true);
  // The place picks up the source on its own object; just the other source is assigned by hand.
  EXPECT_EQ(place->CurrentlocationSound.get(), bells);
  // The van goes first, while nothing has played yet, so silence afterwards proves that it was
  // ignored.
  vehicle("Van", Vec3(0, 0, -30))->transform().setPosition(Vec3(0, 0, 0));
  frames(2);
  EXPECT_FALSE(bells->isPlaying());
  character(Vec3(20, 0, 0))->transform().setPosition(Vec3(1, 0, 0));
  frames(2);
  EXPECT_TRUE(bells->isPlaying());
  EXPECT_FLOAT_EQ(radio->volume, 0.05f);
  // With the two frames above this makes 1.94 s since the character was moved, still inside the 2
  // s; the next 0.1 s brings it to 2.04 s, past the end, and the volume is back at 1.
  seconds(1.9);
  EXPECT_FLOAT_EQ(radio->volume, 0.05f);
  seconds(0.1);
  EXPECT_FLOAT_EQ(radio->volume, 1);
}

}  // namespace
