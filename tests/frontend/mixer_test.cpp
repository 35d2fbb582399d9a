// Voices into stereo frames: loudness, pan, rate, loops, holds.
#include "frontend/mixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A clip at the mixer's own rate, so a voice at pitch 1 reads one sample a frame.
fe::PcmPtr ramp(int n, int rate = 1000) {
  // Sample i holds (i + 1) / 1000, so a value heard tells which sample it came from: 0.011 is
  // sample 10. None is 0, which keeps the clip apart from silence.
  auto c = std::make_shared<fe::PcmClip>();
  c->rate = rate;
  for (int i = 0; i < n; ++i) c->samples.push_back(0.001f * static_cast<float>(i + 1));
  return c;
}

std::vector<float> mix(fe::Mixer& m, int frames) {
  // Two floats a frame, left then right. The 99 is a marker: a frame the mixer failed to write
  // would show it instead of silence.
  std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
  m.mix(out.data(), frames);
  return out;
}

TEST(Mixer, AVoiceInTheMiddlePlaysItsSamplesInBothEarsThenEnds) {
  fe::Mixer m(1000);
  const int id = m.play(ramp(100), {});
  ASSERT_NE(id, 0);
  const std::vector<float> out = mix(m, 150);
  for (int f = 0; f < 100; ++f) {
    EXPECT_NEAR(out[2 * f], 0.001f * static_cast<float>(f + 1), 1e-5) << f;
    EXPECT_NEAR(out[2 * f + 1], out[2 * f], 1e-6);
  }
  EXPECT_EQ(out[2 * 120], 0.0f) << "silence after the end, the buffer overwritten";
  EXPECT_FALSE(m.playing(id));
}

TEST(Mixer, PanGainPitchAndStartShapeWhatIsHeard) {
  float l = 0, r = 0;
  // Hard to one side mutes the other, and the middle leaves both at 1. A voice fully on one side
  // gets the square root of 2 there, the 1.414 used further down.
  fe::panGains(-1, l, r);
  EXPECT_NEAR(r, 0, 1e-6);
  fe::panGains(1, l, r);
  EXPECT_NEAR(l, 0, 1e-6);
  fe::panGains(0, l, r);
  EXPECT_NEAR(l, 1, 1e-6);
  EXPECT_NEAR(r, 1, 1e-6);

  fe::Mixer m(1000);
  fe::VoiceParams p;
  p.pan = -1;
  p.gain = 0.5f;
  p.pitch = 2;
  // The start is in seconds: 0.01 at 1000 samples a second is sample 10, worth 0.011. Pitch 2 then
  // moves to sample 12, worth 0.013.
  const int id = m.play(ramp(100), p, 0.01);  // from sample 10
  const std::vector<float> out = mix(m, 60);
  EXPECT_NEAR(out[0], 0.5f * 1.41421356f * 0.011f, 1e-5);
  EXPECT_NEAR(out[1], 0, 1e-6);
  EXPECT_NEAR(out[2], 0.5f * 1.41421356f * 0.013f, 1e-5) << "two samples a frame";
  EXPECT_FALSE(m.playing(id)) << "90 samples at two a frame are over in 45 frames";
}

TEST(Mixer, LoopsWrapHeldVoicesWaitAndStoppedOnesGo) {
  fe::Mixer m(1000);
  fe::VoiceParams loop;
  loop.loop = true;
  const int a = m.play(ramp(10), loop);
  std::vector<float> out = mix(m, 25);
  EXPECT_NEAR(out[2 * 20], 0.001f, 1e-6) << "frame 20 is the loop's first sample again";
  EXPECT_TRUE(m.playing(a));
  // 25 frames into a loop of 10 leave the voice at sample 5. Held frames must not move it, so the
  // first frame after the hold gives sample 5's value, 0.006.
  loop.paused = true;
  m.update(a, loop);
  out = mix(m, 5);
  EXPECT_EQ(out[0], 0.0f);
  loop.paused = false;
  m.update(a, loop);
  out = mix(m, 1);
  EXPECT_NEAR(out[0], 0.006f, 1e-6) << "it goes on where it stopped";
  m.stop(a);
  EXPECT_FALSE(m.playing(a));
  EXPECT_EQ(m.voiceCount(), 0);
  // 0 is the answer when no voice was started, here for a missing clip and for a start at sample
  // 5000 of a clip with 10.
  EXPECT_EQ(m.play(nullptr, {}), 0);
  EXPECT_EQ(m.play(ramp(10), {}, 5.0), 0) << "starting past the end of a clip that does not loop";
}

TEST(Mixer, AChangeOfGainGlidesOverABlock) {
  fe::Mixer m(1000);
  // Every sample is the same, so changes in the output come from the gain alone.
  auto flat = std::make_shared<fe::PcmClip>();
  flat->rate = 1000;
  flat->samples.assign(1000, 0.5f);
  fe::VoiceParams p;
  const int id = m.play(flat, p);
  // The voice has to be heard at full gain first, so that there is a level to glide from.
  mix(m, 10);
  p.gain = 0;
  m.update(id, p);
  const std::vector<float> out = mix(m, 100);
  EXPECT_GT(out[0], 0.45f);
  // Halfway through the block of 100 the gain is half: 0.5 * 0.5 = 0.25. The loop below then makes
  // sure that the level never rises on the way down.
  EXPECT_NEAR(out[2 * 50], 0.25f, 0.01f);
  EXPECT_NEAR(out[2 * 99], 0, 0.01f);
  for (int f = 1; f < 100; ++f) EXPECT_LE(out[2 * f], out[2 * (f - 1)] + 1e-6);
}

TEST(Mixer, ManyLoudVoicesStayWithinRange) {
  fe::Mixer m(1000);
  auto loud = std::make_shared<fe::PcmClip>();
  loud->rate = 1000;
  loud->samples.assign(100, 1.0f);
  // Twenty voices at full level add up to 20, far beyond the range of -1 to 1 that the output has
  // to keep.
  for (int i = 0; i < 20; ++i) m.play(loud, {});
  const std::vector<float> out = mix(m, 50);
  for (float x : out) EXPECT_LE(std::abs(x), 1.0f);
}

}  // namespace
