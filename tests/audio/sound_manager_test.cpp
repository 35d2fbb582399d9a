// SoundManager: named one-shots, the background music, names that are not in the list, delayed
// and next-frame plays, and the persistent service's first-one-wins rule.
#include "audio/sound_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "util/scene_text.h"

namespace {

using audio_testing::kFrame;

class SoundManagerTest : public audio_testing::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    eng::AudioClips::add("Sounds/Button", 0.25f);
    eng::AudioClips::add("Sounds/MainMenu", 20);
    eng::AudioClips::add("Sounds/Gameplay", 16);
  }

  // A manager with its own source and a music source, and the given list.
  SoundManager* makeManager(const std::vector<std::pair<std::string, std::string>>& sounds,
                            const std::string& name = "Sound") {
    eng::SceneObject* o = e.createObject(name);
    o->setActive(false);  // the fields are set before it is created, as scene data does
    o->addComponent<eng::AudioSource>();
    auto* m = o->addComponent<SoundManager>();
    for (const auto& [sound, path] : sounds)
      m->sound_List.push_back(SoundGroup{eng::AudioClips::find(path), sound});
    m->bgmSound = e.createObject("Music", o)->addComponent<eng::AudioSource>();
    o->setActive(true);
    return m;
  }
  eng::AudioClipPtr clip(const char* path) { return eng::AudioClips::find(path); }
};

const std::vector<std::pair<std::string, std::string>> kSounds = {
    {"Button", "Sounds/Button"}, {"MainMenu", "Sounds/MainMenu"}, {"Gameplay", "Sounds/Gameplay"}};

TEST_F(SoundManagerTest, PlaySoundPlaysTheNamedClipOnceOnItsOwnSource) {
  SoundManager* m = makeManager(kSounds);
  ASSERT_EQ(m->audioSource.get(), m->object().getComponent<eng::AudioSource>());
  // Shown to scripts, never written from data.
  EXPECT_NE(m->type().findState("audioSource"), nullptr);
  EXPECT_EQ(m->type().fields().find("audioSource"), nullptr);
  m->PlaySound("Button");
  m->PlaySound("Button");  // both in one frame sound
  EXPECT_EQ(m->audioSource->playCount(), 2);
  EXPECT_EQ(m->audioSource->lastPlayed(), clip("Sounds/Button"));
  EXPECT_TRUE(m->audioSource->isPlaying());
  e.step(kFrame);
  EXPECT_FALSE(m->audioSource->isPlaying());
}

TEST_F(SoundManagerTest, FindSoundGivesTheFirstMatchOrTheListsLength) {
  SoundManager* m = makeManager({{"Button", "Sounds/Button"},
                                 {"Gameplay", "Sounds/Gameplay"},
                                 {"Gameplay", "Sounds/MainMenu"}});
  EXPECT_EQ(m->FindSound("Button"), 0);
  EXPECT_EQ(m->FindSound("Gameplay"), 1);
  EXPECT_EQ(m->FindSound("gameplay"), 3);  // ordinal: case counts
  EXPECT_EQ(m->FindSound(""), 3);
  EXPECT_TRUE(eng::Log::contains("FindSound \"Gameplay\": 1"));
}

// FindSound answers the list's length for a name it lacks; that index is past the list, for every
// unknown name and for any name on an empty list. Such a name plays and changes nothing.
TEST_F(SoundManagerTest, ANameNotInTheListPlaysAndChangesNothing) {
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> sounds;
    const char* name;
  } cases[] = {{"unknown name", kSounds, "Horn"},
               {"empty list", {}, "Button"},
               {"name differing in case", kSounds, "button"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SoundManager* m = makeManager(c.sounds, c.what);
    m->ChangeBackgroundMusic("MainMenu");
    const int musicPlays = m->bgmSound->playCount();
    m->PlaySound(c.name);
    m->PlaySoundWithDelay(c.name, 0.25f);
    m->ChangeBackgroundMusic(c.name);
    e.advance(2, kFrame);
    EXPECT_EQ(m->audioSource->playCount(), 0);
    EXPECT_EQ(m->bgmSound->playCount(), musicPlays);
    EXPECT_EQ(m->bgmSound->clip, c.sounds.empty() ? nullptr : clip("Sounds/MainMenu"));
    e.destroyImmediate(&m->object());  // the next case's manager is the first again
  }
}

TEST_F(SoundManagerTest, BackgroundMusicChangesStopsAndComesBackNextFrame) {
  SoundManager* m = makeManager(kSounds);
  m->ChangeBackgroundMusic("Gameplay");
  EXPECT_EQ(m->bgmSound->clip, clip("Sounds/Gameplay"));
  EXPECT_TRUE(m->bgmSound->isPlaying());
  e.advance(4, kFrame);
  m->ChangeBackgroundMusic("Gameplay");
  EXPECT_FLOAT_EQ(m->bgmSound->time(), 0);  // from the start again

  m->StopBGMusic();
  EXPECT_FALSE(m->bgmSound->isPlaying());
  m->ManageBGM();  // between frames: the next frame is the next step
  EXPECT_FALSE(m->bgmSound->isPlaying());
  e.step(kFrame);
  EXPECT_TRUE(m->bgmSound->isPlaying());
}

TEST_F(SoundManagerTest, PlaySoundWithDelayWaitsGameTime) {
  SoundManager* m = makeManager(kSounds);
  m->PlaySoundWithDelay("Button", 0.5f);
  e.step(kFrame);
  e.time().setTimeScale(0);  // a pause holds the wait
  e.advance(8, kFrame);
  EXPECT_EQ(m->audioSource->playCount(), 0);
  e.time().setTimeScale(1);
  e.step(kFrame);
  EXPECT_EQ(m->audioSource->playCount(), 1);
  EXPECT_EQ(m->audioSource->lastPlayed(), clip("Sounds/Button"));
}

TEST_F(SoundManagerTest, MissingSourcesMakeTheOperationsDoNothing) {
  eng::SceneObject* o = e.createObject("Bare");
  auto* m = o->addComponent<SoundManager>();
  m->sound_List.push_back(SoundGroup{clip("Sounds/Button"), "Button"});
  EXPECT_EQ(m->audioSource.get(), nullptr);
  m->PlaySound("Button");
  m->ChangeBackgroundMusic("Button");
  m->StopBGMusic();
  m->ManageBGM();
  e.advance(2, kFrame);
  EXPECT_EQ(SoundManager::instance.get(), m);
}

TEST_F(SoundManagerTest, TheFirstManagerWinsAndTheSecondStillTakesItsSource) {
  SoundManager* first = makeManager(kSounds, "First");
  first->ChangeBackgroundMusic("MainMenu");
  SoundManager* second = makeManager(kSounds, "Second");
  EXPECT_EQ(SoundManager::instance.get(), first);
  EXPECT_EQ(second->audioSource.get(), second->object().getComponent<eng::AudioSource>());
  EXPECT_TRUE(second->object().isPendingDestroy());
  e.step(kFrame);
  EXPECT_EQ(e.findIncludingInactive("Second"), nullptr);
  EXPECT_TRUE(first->bgmSound->isPlaying());
  EXPECT_TRUE(first->object().scene()->persistent);
}

TEST_F(SoundManagerTest, AReloadedSceneKeepsTheFirstManagerPlaying) {
  game_testing::SceneText scenes({{"Menu", R"({"objects": [
      {"name": "SoundManager", "components": [{"type": "AudioSource"},
         {"type": "SoundManager", "bgmSound": "./Music",
          "sound_List": [{"audioClip": "Sounds/MainMenu", "soundName": "MainMenu"}]}],
       "children": [{"name": "Music", "components": [{"type": "AudioSource", "loop": true}]}]}]})"},
                                  {"Empty", "{}"}});
  scenes.attach(e);
  e.loadSceneNow("Menu");
  SoundManager* first = SoundManager::instance.get();
  ASSERT_NE(first, nullptr);
  first->ChangeBackgroundMusic("MainMenu");
  e.loadSceneNow("Empty");
  e.advance(4, kFrame);
  e.loadSceneNow("Menu");
  e.step(kFrame);
  EXPECT_EQ(SoundManager::instance.get(), first);
  EXPECT_EQ(e.findComponents<SoundManager>().size(), 1u);
  EXPECT_TRUE(first->bgmSound->isPlaying());
  EXPECT_FLOAT_EQ(first->bgmSound->time(), 1.25f);  // played on, never restarted
}

}  // namespace
