/*
 * Checks the one-shot audio helpers by playing a half-second clip and moving the engine on frame
 * by frame. The sound's temporary object is looked up by its fixed name, and must last as long as
 * the clip and then disappear. Each test gets the clip from the fixture and the engine from its
 * base class.
 */
#include "audio/audio_clip_extensions.h"

#include <gtest/gtest.h>

#include "audio/audio_fixture.h"
#include "platform/core/engine.h"

namespace {

using audio_testing::kFrame;

class AudioClipExtensionsTest : public audio_testing::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    // The base set-up runs first, and the clip is added before it is looked up by the same name.
    eng::AudioClips::add("Sounds/Horn", 0.5f);
    horn = eng::AudioClips::find("Sounds/Horn");
  }
  eng::AudioClipPtr horn;
};

TEST_F(AudioClipExtensionsTest, AOneShotObjectPlaysAtThePointAndGoesWhenTheClipEnds) {
  eng::AudioSource* s =
      AudioClipExtensions::PlayClipAtPoint(horn, eng::Vec3(1, 2, 3), 0.5f, 1.5f, -0.25f);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->object().name(), "One-shot audio");
  EXPECT_EQ(s->transform().position(), eng::Vec3(1, 2, 3));
  EXPECT_EQ(s->clip, horn);
  EXPECT_EQ(s->volume, 0.5f);
  EXPECT_EQ(s->pitch, 1.5f);
  EXPECT_EQ(s->stereoPan, -0.25f);
  EXPECT_TRUE(s->isPlaying());
  e.step(kFrame);
  // At pitch 1.5 the half second shrinks to about a third, which must outlast one frame but not
  // two.
  ASSERT_NE(e.find("One-shot audio"), nullptr);
  e.step(kFrame);
  // Inactive objects are searched too, so one that was merely switched off would fail here.
  EXPECT_EQ(e.findIncludingInactive("One-shot audio"), nullptr);
}

TEST_F(AudioClipExtensionsTest, TheShorterFormsTakeTheDefaults) {
  // All three sounds exist at once, so the checks go by the returned pointers and not by object
  // name.
  for (eng::AudioSource* s :
       {AudioClipExtensions::Play(horn),
        AudioClipExtensions::PlayClipAtPoint(horn, eng::Vec3(4, 0, 0)),
        AudioClipExtensions::PlayClipAtPoint(horn, eng::Vec3(4, 0, 0), 0.3f)}) {
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pitch, 1);
    EXPECT_EQ(s->stereoPan, 0);
    EXPECT_TRUE(s->isPlaying());
  }
  EXPECT_EQ(AudioClipExtensions::Play(horn)->transform().position(), eng::Vec3(0));
  EXPECT_EQ(AudioClipExtensions::PlayClipAtPoint(horn, eng::Vec3(4, 0, 0))->volume, 1);
  EXPECT_EQ(AudioClipExtensions::PlayClipAtPoint(horn, eng::Vec3(4, 0, 0), 0.3f)->volume, 0.3f);
}

TEST_F(AudioClipExtensionsTest, APauseHoldsTheSoundAndIsKept) {
  e.time().setTimeScale(0);
  eng::AudioSource* s = AudioClipExtensions::Play(horn);
  EXPECT_EQ(e.time().timeScale(), 0);
  // Eight frames would outlast the clip at normal speed, so the zero time scale is what keeps the
  // object. Two frames at scale 1 then finish it.
  e.advance(8, kFrame);
  EXPECT_NE(e.find("One-shot audio"), nullptr);
  EXPECT_TRUE(s->isPlaying());
  e.time().setTimeScale(1);
  e.advance(2, kFrame);
  EXPECT_EQ(e.find("One-shot audio"), nullptr);
}

TEST_F(AudioClipExtensionsTest, NoClipMakesNothing) {
  EXPECT_EQ(AudioClipExtensions::Play(nullptr), nullptr);
  // The null result alone would not show whether an object had been left behind.
  EXPECT_TRUE(e.allObjects().empty());
}

}  // namespace
