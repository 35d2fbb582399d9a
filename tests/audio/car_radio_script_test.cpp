// CarRadioScript: the song cycle, the button bound when the radio starts, what enabling and
// disabling play and show, and lists that do not match totalSongs.
#include "audio/car_radio_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "util/scene_text.h"

namespace {

using audio_testing::kFrame;

// Fixture with a speaker, a button and a display that each sit on objects of their own, apart from
// the radio. They therefore outlive a destroyed radio, and a test can switch the speaker off
// without touching the radio itself.
class CarRadioTest : public audio_testing::AudioTest {
 protected:
  void SetUp() override {
    // The base set-up must run first, since it clears the clip list and would wipe clips added
    // before it.
    AudioTest::SetUp();
    for (int i = 0; i < 4; ++i) {
      // Thirty seconds is far longer than the two seconds the longest test advances, so no song
      // runs out while a test checks isPlaying().
      eng::AudioClips::add("Music/Song" + std::to_string(i), 30);
      songs.push_back(eng::AudioClips::find("Music/Song" + std::to_string(i)));
    }
    speaker = e.createObject("Car")->addComponent<eng::AudioSource>();
    button = e.createObject("Next")->addComponent<eng::Button>();
    display = e.createObject("Display");
    // Name and cover are children of the display, the object handed to the radio as musicUIParent,
    // so hiding that one object hides both.
    text = e.createObject("Name", display)->addComponent<eng::Text>();
    image = e.createObject("Cover", display)->addComponent<eng::Image>();
  }

  // A radio configured before it is created, as scene data does; `songsListed` entries in each
  // list.
  CarRadioScript* makeRadio(int totalSongs = 4, size_t songsListed = 4) {
    // Each call overwrites radioObject, so a test that makes several radios has to destroy the
    // last one before calling again.
    radioObject = e.createObject("Radio");
    radioObject->setActive(false);
    auto* r = radioObject->addComponent<CarRadioScript>();
    // songsListed must not exceed 4: songs holds four clips and the index is not checked.
    for (size_t i = 0; i < songsListed; ++i) {
      r->clipsToPlay.push_back(songs[i]);
      r->songNames.push_back("Song " + std::to_string(i));
      r->songSprites.push_back("Covers/" + std::to_string(i));
    }
    r->totalSongs = totalSongs;
    r->useTextSwitching = r->useImageSwitching = true;
    r->songText = text;
    r->songImage = image;
    r->musicUIParent = display;
    r->changeMusicButton = button;
    r->MusicPlay = speaker;
    radioObject->setActive(true);
    e.step(kFrame);  // the radio's first update binds the button
    return r;
  }

  std::vector<eng::AudioClipPtr> songs;
  eng::AudioSource* speaker = nullptr;
  eng::Button* button = nullptr;
  eng::SceneObject* display = nullptr;
  eng::Text* text = nullptr;
  eng::Image* image = nullptr;
  eng::SceneObject* radioObject = nullptr;
};

// One full cycle: the radio starts on song 0, and four presses give 1, 2, 3 and then 0 again. Each
// press must switch clip, name and cover together and start the new clip from 0.
TEST_F(CarRadioTest, TheButtonCyclesThroughTheSongsAndBackToTheFirst) {
  CarRadioScript* r = makeRadio();
  EXPECT_EQ(speaker->clip, songs[0]);
  EXPECT_EQ(text->text, "Song 0");
  std::vector<int> order;
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(button->click());
    order.push_back(r->currentAudioClipIndex);
    EXPECT_EQ(speaker->clip, songs[static_cast<size_t>(r->currentAudioClipIndex)]);
    EXPECT_FLOAT_EQ(speaker->time(), 0);
    EXPECT_TRUE(speaker->isPlaying());
    EXPECT_EQ(text->text, "Song " + std::to_string(r->currentAudioClipIndex));
    EXPECT_EQ(image->sprite, "Covers/" + std::to_string(r->currentAudioClipIndex));
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 0}));
  EXPECT_FALSE(eng::Log::contains("", eng::LogLevel::Error));
}

TEST_F(CarRadioTest, ReEnablingPlaysTheSameSongFromItsStart) {
  CarRadioScript* r = makeRadio();
  button->click();
  // Eight frames of 0.25 s bring the song to 2 s, so the later check for time 0 proves a restart.
  // Disabling and enabling follow with no frame between, so their effects have to be immediate.
  e.advance(8, kFrame);
  EXPECT_FLOAT_EQ(speaker->time(), 2);
  r->setEnabled(false);
  EXPECT_FALSE(display->activeSelf());
  r->setEnabled(true);
  EXPECT_TRUE(display->activeSelf());
  EXPECT_EQ(r->currentAudioClipIndex, 1);
  EXPECT_EQ(speaker->clip, songs[1]);
  EXPECT_FLOAT_EQ(speaker->time(), 0);
  EXPECT_TRUE(speaker->isPlaying());
}

TEST_F(CarRadioTest, DisablingHidesTheRadioAndTheSongPlaysOn) {
  CarRadioScript* r = makeRadio();
  // One second of play first; without it the time would be 0 anyway and the last check would prove
  // nothing.
  e.advance(4, kFrame);
  // Despite its name, this call hides the display and leaves the speaker playing.
  r->StopCarMusic();
  EXPECT_FALSE(display->activeSelf());
  EXPECT_TRUE(speaker->isPlaying());
  r->setEnabled(false);  // the current song plays from its start while the radio is off
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_FLOAT_EQ(speaker->time(), 0);
}

TEST_F(CarRadioTest, ASourceThatIsSwitchedOffStaysSilent) {
  CarRadioScript* r = makeRadio();
  // Two ways to be off are tried: first the speaker's whole object, then just the component on an
  // active object. ChangeMusic moves the index from 0 to 1 though nothing sounds, and EnableMusic
  // leaves it there.
  speaker->object().setActive(false);
  r->ChangeMusic();
  EXPECT_FALSE(speaker->isPlaying());
  speaker->object().setActive(true);
  speaker->setEnabled(false);
  r->EnableMusic(true);
  EXPECT_FALSE(speaker->isPlaying());
  EXPECT_EQ(r->currentAudioClipIndex, 1);  // the cycle goes on
}

TEST_F(CarRadioTest, SwitchingFlagsOffLeaveTheNameAndCoverAlone) {
  CarRadioScript* r = makeRadio();
  // The flags are cleared after the radio has already shown song 0, so the old name and cover
  // remaining in place shows that the change to song 1 skipped them.
  r->useTextSwitching = r->useImageSwitching = false;
  r->ChangeMusic();
  EXPECT_EQ(text->text, "Song 0");
  EXPECT_EQ(image->sprite, "Covers/0");
  // Index 2 is blanked because the next ChangeMusic moves from 1 to 2. The name flag is on again
  // by then, so it is the empty string that keeps "Song 0" on show.
  r->songNames[2] = "";  // an empty name is not shown
  r->useTextSwitching = true;
  r->ChangeMusic();
  EXPECT_EQ(text->text, "Song 0");
}

TEST_F(CarRadioTest, APressAfterTheRadioIsGoneDoesNothing) {
  makeRadio();
  // destroy() is deferred, so a frame has to pass before the listener count is read. The button
  // lives on another object and still accepts the click.
  e.destroy(radioObject);
  e.step(kFrame);
  EXPECT_EQ(button->listenerCount(), 0u);
  EXPECT_TRUE(button->click());
}

// Set from code, a totalSongs outside 1 .. the lists' length never makes the radio read past its
// lists.
TEST_F(CarRadioTest, ATotalSongsTheListsCannotCoverIsHandledSafely) {
  // All three lists have the same length here. A total of 5 over 4 songs wraps after index 3, a
  // total of 4 over 2 songs alternates 1, 0, and a total below 1 or empty lists keep the index at
  // 0.
  const struct {
    int totalSongs;
    size_t listed;
    std::vector<int> cycle;  // indices after each of four presses
  } cases[] = {{5, 4, {1, 2, 3, 0}},
               {0, 4, {0, 0, 0, 0}},
               {-3, 4, {0, 0, 0, 0}},
               {4, 2, {1, 0, 1, 0}},
               {4, 0, {0, 0, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.totalSongs) + " of " + std::to_string(c.listed));
    CarRadioScript* r = makeRadio(c.totalSongs, c.listed);
    std::vector<int> cycle;
    for (int i = 0; i < 4; ++i) {
      r->ChangeMusic();
      cycle.push_back(r->currentAudioClipIndex);
    }
    EXPECT_EQ(cycle, c.cycle);
    // Removed at once, so that the old radio does not share the speaker and button with the next
    // case's radio.
    e.destroyImmediate(radioObject);
  }
}

TEST_F(CarRadioTest, SceneDataWithATotalSongsTheListsCannotCoverIsRefusedAtThatField) {
  // The upper bound is the shortest list's length. The second case has two clips and two names but
  // no sprites, so its range is the empty "1 .. 0" and no total could pass.
  const struct {
    const char* lists;
    int totalSongs;
    const char* fault;
  } cases[] = {
      {R"("clipsToPlay": ["Music/Song0"], "songNames": ["A"], "songSprites": ["a"])", 2,
       "totalSongs 2 is outside 1 .. 1"},
      {R"("clipsToPlay": ["Music/Song0", "Music/Song1"], "songNames": ["A", "B"])", 2,
       "totalSongs 2 is outside 1 .. 0"},
      {R"("clipsToPlay": ["Music/Song0"], "songNames": ["A"], "songSprites": ["a"])", 0,
       "totalSongs 0 is outside 1 .. 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    game_testing::SceneText scenes(
        {{"Car", std::string(R"({"objects": [{"name": "Radio",
        "components": [{"type": "CarRadioScript", "totalSongs": )") +
                     std::to_string(c.totalSongs) + ", " + c.lists + "}]}]}"}});
    // A fresh engine for each case keeps a refused load from affecting the next one.
    eng::Engine local;
    scenes.attach(local);
    try {
      local.loadSceneNow("Car");
      // Reached when the load did not throw; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "loaded";
    } catch (const eng::DataError& err) {
      EXPECT_EQ(err.path(), "/objects/0/components/0/totalSongs");
      EXPECT_NE(err.fault().find(c.fault), std::string::npos) << err.fault();
    }
  }
  // The accepted counterpart: with one entry in each list, a total of 1 sits on both ends of the
  // range.
  game_testing::SceneText fine({{"Car", R"({"objects": [{"name": "Radio", "components": [
      {"type": "CarRadioScript", "totalSongs": 1, "clipsToPlay": ["Music/Song0"],
       "songNames": ["A"], "songSprites": ["a"]}]}]})"}});
  eng::Engine local;
  fine.attach(local);
  EXPECT_NO_THROW(local.loadSceneNow("Car"));
}

TEST_F(CarRadioTest, AnIndexFromDataOutsideTheListsPlaysNothingUntilTheNextSong) {
  radioObject = e.createObject("Radio");
  radioObject->setActive(false);
  auto* r = radioObject->addComponent<CarRadioScript>();
  r->clipsToPlay = songs;
  r->totalSongs = 4;
  // Index 9 is past the four songs, so creation leaves the speaker without a clip. The next song
  // is 2, as (9 + 1) % 4 gives, not a return to 0. Names and sprites stay empty, and the cycle
  // still covers all four clips.
  r->currentAudioClipIndex = 9;
  r->MusicPlay = speaker;
  radioObject->setActive(true);
  EXPECT_EQ(speaker->clip, nullptr);
  EXPECT_FALSE(speaker->isPlaying());
  r->ChangeMusic();
  EXPECT_EQ(r->currentAudioClipIndex, 2);
  EXPECT_EQ(speaker->clip, songs[2]);
}

TEST_F(CarRadioTest, TheRadiosEventsAreThereForListeners) {
  // The handler keeps a reference to heard, so heard is declared before the subscription and
  // outlives it. Subscribing before the radio exists would also catch an event raised while it
  // starts.
  eng::AudioClipPtr heard;
  eng::Subscription c = CarRadioScript::ChangeMusicEvent.subscribe(
      [&](const eng::AudioClipPtr& clip) { heard = clip; });
  CarRadioScript* r = makeRadio();
  r->ChangeMusic();
  EXPECT_EQ(heard, nullptr);  // the radio raises neither
  // Raising the event by hand proves the subscription works; otherwise the null check above could
  // pass with a dead listener.
  CarRadioScript::ChangeMusicEvent.invoke(songs[3]);
  EXPECT_EQ(heard, songs[3]);
}

}  // namespace
