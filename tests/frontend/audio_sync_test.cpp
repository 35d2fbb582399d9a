// The engine's audio sources heard through the mixer.
#include "frontend/audio_sync.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/audio.h"
#include "platform/media/camera.h"
#include "platform/platform_types.h"
#include "sounds/bundled_sounds.h"

namespace {

// Plays sources in a small engine and checks what reaches the mixer. A test sets up src, frame()
// steps the engine and then lets the sync turn the sources' state into mixer voices, and the test
// counts the voices or mixes a block to measure it. Distance and pan are checked directly on
// sourceParams, without a mixer. The SoundBank tests stand apart from the fixture and check the
// samples behind the clips. Clips live in a registry shared by the whole process, so tests that
// fill it also clear it.
class Sync : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::registerPlatformTypes();
    sounds::registerBundledClips();
    src = e.createObject("Speaker")->addComponent<eng::AudioSource>();
  }
  void TearDown() override { eng::AudioClips::clear(); }
  // The engine steps first, so the sync sees the sources as this frame left them.
  void frame() {
    e.step(0.02f);
    sync.update(e, 1);
  }
  // The loudest sample of a mixed block, per ear.
  std::pair<float, float> loudness(int frames = 512) {
    // The block is interleaved stereo: frame f has its left sample at 2f and its right at 2f + 1,
    // so 512 frames need 1024 floats.
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    mixer.mix(out.data(), frames);
    float l = 0, r = 0;
    for (int f = 0; f < frames; ++f) {
      l = std::max(l, std::abs(out[2 * f]));
      r = std::max(r, std::abs(out[2 * f + 1]));
    }
    return {l, r};
  }
  eng::Engine e;
  fe::Mixer mixer{44100};
  fe::SoundBank bank;
  fe::AudioSync sync{mixer, bank};
  eng::AudioSource* src = nullptr;
};

TEST_F(Sync, APlayStartsAVoiceAndAStopEndsIt) {
  src->clip = eng::AudioClips::find("Sounds/Engine");
  src->setLoop(true);
  src->play();
  frame();
  EXPECT_EQ(mixer.voiceCount(), 1);
  EXPECT_GT(loudness().first, 0.01f);
  frame();
  EXPECT_EQ(mixer.voiceCount(), 1) << "the same play is not heard twice";
  src->stop();
  frame();
  EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST_F(Sync, TwoOneShotsInOneFrameBothSoundOverTheClip) {
  src->clip = eng::AudioClips::find("Sounds/Gameplay");
  src->play();
  const auto click = eng::AudioClips::find("Sounds/Button");
  src->playOneShot(click);
  src->playOneShot(click);
  frame();
  // One voice for the clip and one for each one-shot; the same sound asked for twice in a frame is
  // not merged into one.
  EXPECT_EQ(mixer.voiceCount(), 3);
}

TEST_F(Sync, MutedSwitchedOffOrDestroyedSourcesFallSilent) {
  src->clip = eng::AudioClips::find("Sounds/MainMenu");
  src->setLoop(true);
  src->play();
  // Muting keeps the voice and brings it to zero, so the count stays 1, while switching the object
  // off below ends the voice.
  src->mute = true;
  frame();
  EXPECT_EQ(mixer.voiceCount(), 1);
  EXPECT_EQ(loudness().first, 0.0f);
  src->mute = false;
  src->object().setActive(false);
  frame();
  EXPECT_EQ(mixer.voiceCount(), 0);
  src->object().setActive(true);
  src->play();
  frame();
  EXPECT_EQ(mixer.voiceCount(), 1);
  // src belongs to this object, so it is not used again after this.
  e.destroy(&src->object());
  frame();
  EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST_F(Sync, APausedGameHoldsTheSound) {
  src->clip = eng::AudioClips::find("Sounds/MainMenu");
  src->play();
  frame();
  // A time scale of zero holds the voice rather than ending it: the count stays 1, and sound
  // returns with the scale without another play().
  e.time().setTimeScale(0);
  frame();
  EXPECT_EQ(mixer.voiceCount(), 1);
  EXPECT_EQ(loudness().first, 0.0f);
  e.time().setTimeScale(1);
  frame();
  EXPECT_GT(loudness().first, 0.0f);
}

TEST_F(Sync, SpatialSourcesFadeWithDistanceAndPanToTheirSide) {
  eng::SceneObject* cam = e.createObject("Cam");
  cam->setTag("MainCamera");
  cam->addComponent<eng::Camera>();
  // The listener stands at the origin with +X as its right-hand direction.
  const fe::Listener l{{0, 0, 0}, {1, 0, 0}};
  src->spatialBlend = 1;
  src->minDistance = 2;
  src->object().transform().setPosition({8, 0, 0});
  fe::VoiceParams far = fe::sourceParams(*src, l, 1, false);
  // 2 m over 8 m gives 0.25.
  EXPECT_NEAR(far.gain, 0.25f, 1e-5) << "min distance over distance";
  EXPECT_NEAR(far.pan, 1, 1e-5) << "to the listener's right";
  src->object().transform().setPosition({-1, 0, 0});
  fe::VoiceParams near = fe::sourceParams(*src, l, 0.5f, false);
  EXPECT_NEAR(near.gain, 0.5f, 1e-5) << "full volume inside the min distance, times the master";
  EXPECT_NEAR(near.pan, -1, 1e-5);
  src->object().transform().setPosition({600, 0, 0});
  // The falloff alone would still give 2 / 600, about 0.003, so an exact zero shows the cut-off.
  EXPECT_EQ(fe::sourceParams(*src, l, 1, false).gain, 0.0f) << "beyond the max distance";
  // A flat source does not care where it is.
  src->spatialBlend = 0;
  EXPECT_EQ(fe::sourceParams(*src, l, 1, false).gain, 1.0f);
  EXPECT_TRUE(fe::sourceParams(*src, l, 1, true).paused);
}

TEST_F(Sync, ASourceFirstSeenLateIsHeardFromWhereItHasGot) {
  src->clip = eng::AudioClips::find("Sounds/Horn");        // 0.6 s
  src->playOneShot(eng::AudioClips::find("Sounds/Beep"));  // 0.15 s
  src->play();
  for (int i = 0; i < 10; ++i) e.step(0.02f);  // 0.2 s unheard: the beep is over
  sync.update(e, 1);
  EXPECT_EQ(mixer.voiceCount(), 1) << "only the horn is still going";
}

TEST(SoundBank, EveryBundledSoundIsMadeAtItsRegisteredLength) {
  for (const sounds::BundledSound& b : sounds::bundledSounds()) {
    const fe::PcmPtr p = fe::synthesizeSound(b.name);
    ASSERT_NE(p, nullptr) << b.name;
    // The tolerance is the length of one sample, as a sound holds a whole number of them.
    EXPECT_NEAR(p->seconds(), b.seconds, 1.0 / fe::kSoundRate) << b.name;
    float peak = 0;
    for (float x : p->samples) {
      // Checked apart from the peak because std::max(peak, x) keeps the old peak when x is NaN,
      // which would hide it.
      ASSERT_TRUE(std::isfinite(x)) << b.name;
      peak = std::max(peak, std::abs(x));
    }
    EXPECT_GT(peak, 0.05f) << b.name << " is silent";
    EXPECT_LE(peak, 1.0f) << b.name << " clips";
  }
  // Emptied first so that the count of paths below covers the bundled clips alone.
  eng::AudioClips::clear();
  sounds::registerBundledClips();
  const auto horn = eng::AudioClips::find("Sounds/Horn");
  ASSERT_NE(horn, nullptr);
  EXPECT_FLOAT_EQ(horn->length, 0.6f);
  EXPECT_EQ(eng::AudioClips::paths().size(), sounds::bundledSounds().size());
  eng::AudioClips::clear();
}

TEST(SoundBank, AClipWithNoSoundPlaysSilentAndSaysSoOnce) {
  eng::Log::clear();
  eng::AudioClips::add("Sounds/Mystery", 1);
  fe::SoundBank bank;
  const auto clip = eng::AudioClips::find("Sounds/Mystery");
  // Asked for twice on purpose: both calls give no samples, but the log may hold one message. The
  // log is cleared at the start so the count belongs to this test.
  EXPECT_EQ(bank.samplesOf(clip.get()), nullptr);
  EXPECT_EQ(bank.samplesOf(clip.get()), nullptr);
  EXPECT_EQ(eng::Log::count("no sound for the clip \"Mystery\": it plays silent"), 1u);
  eng::AudioClips::clear();
}

}  // namespace
