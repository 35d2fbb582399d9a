/*
 * Tests how an audio source keeps track of playing clips as game time passes, and how the clip
 * registry and scene data resolve clips by path. Nothing here listens to sound: each playback test
 * starts something on one source, moves the engine on by fixed frames and reads back state such as
 * whether it plays, its time and its play count. The fixture gives every test a new engine, a
 * source without a clip and two registered clips, a 1 s horn and a 0.5 s beep. The log and the
 * clip registry are shared through static calls, so set-up clears both before use.
 */
#include <gtest/gtest.h>

#include "platform/core/data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/audio.h"
#include "platform/platform_types.h"

namespace {

// Frames of 0.25 s: a binary fraction, so game time lands exactly on the clip's end.
constexpr float kAudioFrame = 0.25f;

class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered before any is added in code: a type first seen unregistered stays nameless.
    eng::registerMediaTypes(eng::TypeRegistry::global());
    // Log checks search the whole log, so a message left by an earlier test could satisfy them.
    eng::Log::clear();
    eng::AudioClips::clear();
    // The frame counts in the tests follow from these lengths: at 0.25 s a frame the horn lasts
    // four frames and the beep two.
    eng::AudioClips::add("Sounds/Horn", 1.0f);
    eng::AudioClips::add("Sounds/Beep", 0.5f);
    src = e.createObject("Speaker")->addComponent<eng::AudioSource>();
  }
  // The registry outlives the fixture, so clips left in it would be visible to later tests in the
  // same program.
  void TearDown() override { eng::AudioClips::clear(); }
  eng::Engine e;
  eng::AudioSource* src = nullptr;
};

TEST_F(Audio, RegistryFindsByPathAndNamesClipAfterLastPart) {
  auto horn = eng::AudioClips::find("Sounds/Horn");
  ASSERT_NE(horn, nullptr);
  EXPECT_EQ(horn->name, "Horn");
  EXPECT_EQ(horn->length, 1.0f);
  EXPECT_EQ(eng::AudioClips::find("Sounds/Missing"), nullptr);
  EXPECT_EQ(eng::AudioClips::pathOf(horn.get()), "Sounds/Horn");
}

TEST_F(Audio, RegistryRefusesBadClipsAndKeepsTheOldOne) {
  eng::AudioClips::add("Sounds/Horn", -1.0f);
  eng::AudioClips::add("", 2.0f);
  EXPECT_TRUE(eng::Log::contains("invalid length", eng::LogLevel::Error));
  EXPECT_TRUE(eng::Log::contains("needs a resource path", eng::LogLevel::Error));
  // Still the length from set-up: the refused add of -1 neither replaced nor removed the entry.
  EXPECT_EQ(eng::AudioClips::find("Sounds/Horn")->length, 1.0f);
}

TEST_F(Audio, NonLoopingSourcePlaysForExactlyTheClipLength) {
  src->clip = eng::AudioClips::find("Sounds/Horn");
  src->play();
  EXPECT_TRUE(src->isPlaying());
  e.advance(3, kAudioFrame);  // 0.75 s of 1 s
  EXPECT_TRUE(src->isPlaying());
  EXPECT_FLOAT_EQ(src->time(), 0.75f);
  e.advance(1, kAudioFrame);  // 1.0 s: over
  EXPECT_FALSE(src->isPlaying());
  // Once over, the time reads 0 again and does not stay at the clip's length.
  EXPECT_EQ(src->time(), 0.0f);
}

TEST_F(Audio, LoopingSourceKeepsPlayingAndWrapsItsTime) {
  src->clip = eng::AudioClips::find("Sounds/Horn");
  src->setLoop(true);
  src->play();
  e.advance(5, kAudioFrame);  // 1.25 s
  EXPECT_TRUE(src->isPlaying());
  // 1.25 s less one full pass of 1 s leaves 0.25 s.
  EXPECT_FLOAT_EQ(src->time(), 0.25f);
}

TEST_F(Audio, LoopSwitchedOffFinishesThePassUnderWayAndOnAgainRevivesNothing) {
  src->clip = eng::AudioClips::find("Sounds/Horn");  // 1 s
  src->setLoop(true);
  src->play();
  e.advance(5, kAudioFrame);  // 1.25 s: a quarter into the second pass
  src->setLoop(false);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_FLOAT_EQ(src->time(), 0.25f);
  e.advance(2, kAudioFrame);  // 1.75 s
  EXPECT_TRUE(src->isPlaying());
  e.advance(1, kAudioFrame);  // 2.0 s: the pass is over
  EXPECT_FALSE(src->isPlaying());
  src->setLoop(true);
  e.advance(1, kAudioFrame);
  EXPECT_FALSE(src->isPlaying());
  // Two passes were heard but play() was called once: wrapping round is not a new start.
  EXPECT_EQ(src->playCount(), 1);
}

TEST_F(Audio, PausedGameHoldsTheClipUntilTimeRunsAgain) {
  src->clip = eng::AudioClips::find("Sounds/Horn");
  src->play();
  e.advance(2, kAudioFrame);
  e.time().setTimeScale(0);
  e.advance(40, kAudioFrame);  // ten real seconds, no game time
  EXPECT_TRUE(src->isPlaying());
  EXPECT_FLOAT_EQ(src->time(), 0.5f);
  e.time().setTimeScale(1);
  // Resumes from the held 0.5 s, so this frame reaches 0.75 s and the next 1.0 s, the end.
  e.advance(1, kAudioFrame);
  EXPECT_TRUE(src->isPlaying());
  e.advance(1, kAudioFrame);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(Audio, PauseAndUnPauseResumeWhereItWas) {
  src->clip = eng::AudioClips::find("Sounds/Horn");
  src->play();
  e.advance(1, kAudioFrame);
  src->pause();
  EXPECT_FALSE(src->isPlaying());
  // Two seconds, twice the clip's length: a clip that ran on while paused would be over by now.
  e.advance(8, kAudioFrame);
  src->unPause();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_FLOAT_EQ(src->time(), 0.25f);
  // 0.25 s before the pause and 0.75 s after it make up the full second.
  e.advance(3, kAudioFrame);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(Audio, OneShotsOverlapAndEachCounts) {
  auto beep = eng::AudioClips::find("Sounds/Beep");
  auto horn = eng::AudioClips::find("Sounds/Horn");
  src->playOneShot(horn);
  src->playOneShot(beep);  // same frame: both sound
  EXPECT_EQ(src->playCount(), 2);
  EXPECT_EQ(src->lastPlayed(), beep);
  e.advance(3, kAudioFrame);  // the beep is over, the horn is not
  // The source's own clip was never set, so this answer comes from the one-shots alone.
  EXPECT_TRUE(src->isPlaying());
  e.advance(1, kAudioFrame);
  EXPECT_FALSE(src->isPlaying());
}

// A mixer polling once a frame must hear every start, in order, and tell the clip's own playing
// from one-shots laid over it.
TEST_F(Audio, RecentPlaysNumberEveryStartAndTellOneShotsApart) {
  auto beep = eng::AudioClips::find("Sounds/Beep");
  src->clip = eng::AudioClips::find("Sounds/Horn");
  src->play();
  src->playOneShot(beep);
  src->playOneShot(beep);
  // An assert, because the lines below index into the list and must not run if it is shorter.
  ASSERT_EQ(src->recentPlays().size(), 3u);
  EXPECT_EQ(src->recentPlays()[0].serial, 1);
  EXPECT_FALSE(src->recentPlays()[0].oneShot);
  EXPECT_EQ(src->recentPlays()[0].clip, src->clip);
  EXPECT_TRUE(src->recentPlays()[2].oneShot);
  EXPECT_EQ(src->recentPlays()[2].serial, src->playCount());
  // Only the latest are kept, the newest last.
  for (int i = 0; i < 40; ++i) src->playOneShot(beep);
  ASSERT_EQ(src->recentPlays().size(), eng::AudioSource::kRecentPlays);
  EXPECT_EQ(src->recentPlays().back().serial, src->playCount());
  // Serials run without gaps: after 3 + 40 = 43 starts, a list of 10 would hold 34 to 43, and 43 -
  // 10 + 1 = 34.
  EXPECT_EQ(src->recentPlays().front().serial,
            src->playCount() - static_cast<int>(eng::AudioSource::kRecentPlays) + 1);
}

TEST_F(Audio, ClipPlayingFollowsTheClipAloneThroughPauseAndStop) {
  auto beep = eng::AudioClips::find("Sounds/Beep");
  src->playOneShot(beep);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_FALSE(src->clipPlaying()) << "a one-shot is not the source's clip";
  src->clip = eng::AudioClips::find("Sounds/Horn");
  src->play();
  // Half the horn is used up here; the two frames after the pause use the other half.
  e.advance(2, kAudioFrame);
  src->pause();
  EXPECT_TRUE(src->clipPlaying()) << "a paused clip is held, not over";
  e.advance(8, kAudioFrame);
  src->unPause();
  e.advance(2, kAudioFrame);
  EXPECT_FALSE(src->clipPlaying()) << "one second of a one-second clip has run";
  src->setLoop(true);
  src->play();
  e.advance(9, kAudioFrame);
  EXPECT_TRUE(src->clipPlaying());
  src->stop();
  EXPECT_FALSE(src->clipPlaying());
}

TEST_F(Audio, StopEndsClipAndOneShots) {
  src->clip = eng::AudioClips::find("Sounds/Horn");
  src->play();
  src->playOneShot(eng::AudioClips::find("Sounds/Beep"));
  // Stopped in the frame they started, so neither sound could have ended by itself.
  src->stop();
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(Audio, SwitchingTheObjectOffSilencesAndPlayOnAwakeRestarts) {
  src->clip = eng::AudioClips::find("Sounds/Horn");
  src->playOnAwake = true;
  // The source was added before it had a clip, so the first start is made by hand; switching the
  // object on again makes the second.
  src->play();
  e.advance(2, kAudioFrame);
  src->object().setActive(false);
  EXPECT_FALSE(src->isPlaying());
  src->object().setActive(true);
  EXPECT_TRUE(src->isPlaying());
  // Back at the beginning, not at the 0.5 s reached before the object was switched off.
  EXPECT_EQ(src->time(), 0.0f);
  EXPECT_EQ(src->playCount(), 2);
}

TEST_F(Audio, SourceWithoutClipStaysSilent) {
  src->play();
  src->playOneShot(nullptr);
  EXPECT_FALSE(src->isPlaying());
  // Requests with nothing to play are not counted as starts either.
  EXPECT_EQ(src->playCount(), 0);
}

TEST_F(Audio, SceneDataNamesClipsByPath) {
  eng::AudioClipPtr c;
  eng::valueType<eng::AudioClipPtr>().read(eng::DataView::parse("\"Sounds/Beep\"", "t.json"), &c,
                                           nullptr);
  EXPECT_EQ(c, eng::AudioClips::find("Sounds/Beep"));
  // The text form keeps the JSON quotes, so it matches what was read in.
  EXPECT_EQ(eng::valueType<eng::AudioClipPtr>().toText(&c), "\"Sounds/Beep\"");
  // The pointer still holds the beep here, which shows that null overwrites an earlier value.
  eng::valueType<eng::AudioClipPtr>().read(eng::DataView::parse("null", "t.json"), &c, nullptr);
  EXPECT_EQ(c, nullptr);
  // An unknown path throws, whereas find() on one returns null: a wrong name in scene data is not
  // taken for "no clip".
  EXPECT_THROW(eng::valueType<eng::AudioClipPtr>().read(
                   eng::DataView::parse("\"Sounds/Nope\"", "t.json"), &c, nullptr),
               eng::DataError);
}

}  // namespace
