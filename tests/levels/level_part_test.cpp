// LevelPart: a destination part's car, environment and start; a cutscene part from its set-up to
// its video's end or its skip; the tear-down.
#include "levels/level_part.h"

#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "base/game_events.h"
#include "levels_fixture.h"
#include "platform/media/audio.h"

namespace {

using eng::Vec3;
using levels_testing::LevelsTest;

class LevelPartTest : public LevelsTest {
 protected:
  // The sound manager with the ambient source playing, as a level plays it.
  eng::AudioSource* ambience() {
    eng::SceneObject* o = inactive("Sound");
    auto* sound = o->addComponent<SoundManager>();
    auto* source = o->addComponent<eng::AudioSource>();
    eng::AudioClips::add("Ambience", 30);
    source->clip = eng::AudioClips::find("Ambience");
    source->setLoop(true);
    o->setActive(true);
    sound->audioSource = source;
    source->play();
    return source;
  }
  LevelPart* part(int i) const { return currentLevel()->partAt(i); }
};

TEST_F(LevelPartTest, ADestinationSelectsItsCarSpawnsItsEnvironmentAndPutsTheCarAtRest) {
  makeGameManager();
  makeCar("Car A");
  eng::SceneObject* carB = makeCar("Car B");
  eng::SceneObject* environment = e.createTemplate("Yard");
  e.createObject("Cone", environment)->transform().setLocalPosition(Vec3(1, 0, 0));
  eng::SceneObject* spawnAt = e.createObject("Spawn");
  spawnAt->transform().setPosition(Vec3(100, 0, 50));
  makeLevel("Level 0", {[&](LevelPart& p) {
              destination(1, Vec3(90, 0, 40))(p);
              p.levelEnvironment = environment;
              p.LevelSpawnPosition = spawnAt;
            }});
  makeLevelManager();
  frames(1);
  carB->getComponent<eng::Rigidbody>()->setVelocity(Vec3(0, 0, 12));  // still rolling
  lm->ShowNewQuestButton();
  EXPECT_EQ(lm->CurrentCar, 1);
  EXPECT_TRUE(shown(carB));
  EXPECT_FALSE(shown(cars[0]));
  EXPECT_EQ(gm->ActivePlayer.get(), carB);
  EXPECT_EQ(carB->transform().position(), Vec3(90, 0, 40));
  EXPECT_EQ(carB->getComponent<eng::Rigidbody>()->velocity(), Vec3(0));
  eng::SceneObject* spawned = part(0)->spawnedLevel.get();
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->transform().position(), Vec3(100, 0, 50));
  EXPECT_NE(spawned->findChild("Cone"), nullptr);
  // Its tear-down takes the environment away a second later.
  e.events().raise(PartGoalMet{});
  seconds(0.9);
  EXPECT_NE(part(0)->spawnedLevel.get(), nullptr);
  seconds(0.2);
  EXPECT_EQ(part(0)->spawnedLevel.get(), nullptr);
}

class CutscenePart : public LevelPartTest {
 protected:
  void SetUp() override {
    ambient = ambience();
    makeGameManager();
    makeCar("Car");
    makeLevel("Level 0", {cutscene(4), cutscene(2), destination()});
    makeLevelManager();
    frames(1);
    lm->ShowNewQuestButton();
  }
  eng::VideoPlayer* video(int i) const { return part(i)->videoPlayer.get(); }
  eng::AudioSource* ambient = nullptr;
};

TEST_F(CutscenePart, ItsSetUpPlaysTheVideoOverTheSceneAndItsEndLeadsOn) {
  EXPECT_FALSE(ambient->isPlaying());
  EXPECT_TRUE(shown(&video(0)->object()));
  EXPECT_TRUE(video(0)->isPlaying());
  EXPECT_FALSE(shown(lm->DisableInCutscene[0]));
  EXPECT_TRUE(shown(lm->cutscenePanel));
  EXPECT_TRUE(shown(lm->skipButton));
  EXPECT_TRUE(gm->inCutscene);
  seconds(4.02);
  // The next part is a cutscene too: it has the panel and the flag again.
  EXPECT_EQ(currentLevel()->currentQuestPartIndex, 1);
  EXPECT_TRUE(shown(lm->cutscenePanel));
  EXPECT_TRUE(gm->inCutscene);
  seconds(2.02);
  EXPECT_EQ(currentLevel()->currentQuestPartIndex, 2);
  EXPECT_TRUE(ambient->isPlaying());
  EXPECT_TRUE(shown(lm->DisableInCutscene[0]));
  EXPECT_FALSE(shown(lm->cutscenePanel));
  EXPECT_FALSE(shown(lm->skipButton));
  EXPECT_FALSE(gm->inCutscene);
}

TEST_F(CutscenePart, TheSkipEndsItOnceRewindsTheVideoAndOffersAnAd) {
  startAds();
  seconds(1);
  lm->StopCurrentCutscene();
  EXPECT_EQ(currentLevel()->currentQuestPartIndex, 1);
  EXPECT_EQ(video(0)->time(), 0);
  EXPECT_FALSE(video(0)->isPlaying());
  EXPECT_TRUE(adOnScreen());
  EXPECT_EQ(loggedTimes("M_PARK_L_1_P_0_C"), 1u);
  watchAd();
  seconds(4);  // the first video's end would have come by now: it is no longer heard
  EXPECT_EQ(loggedTimes("M_PARK_L_1_P_0_C"), 1u);
}

TEST_F(CutscenePart, AnEndThatIsNotTheCutsceneUnderWayAndASkipOutsideOneDoNothing) {
  part(1)->directorStopped(video(1));  // a part not yet played
  EXPECT_EQ(currentLevel()->currentQuestPartIndex, 0);
  seconds(6.04);
  ASSERT_EQ(currentLevel()->currentQuestPartIndex, 2);  // now on the destination
  lm->StopCurrentCutscene();
  EXPECT_EQ(currentLevel()->currentQuestPartIndex, 2);
}

}  // namespace
