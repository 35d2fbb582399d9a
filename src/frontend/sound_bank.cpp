/*
 * Makes the game's sounds by arithmetic, as float samples at kSoundRate. Each generator fills a
 * Buffer by adding notes to it, each note a function of the time since its own start.
 * synthesizeSound picks the generator by name and fits the result to the registered length, and
 * SoundBank::samplesOf keeps it by clip name. Nothing here clamps the sum, so layers that overlap
 * need small gains.
 */
#include "frontend/sound_bank.h"

#include <cmath>
#include <cstdint>

#include "platform/core/log.h"
#include "platform/media/audio.h"
#include "sounds/bundled_sounds.h"

namespace fe {

namespace {

constexpr float kTau = 6.2831853f;

// Twelve semitones double the frequency: 12 gives 880 Hz, -12 gives 220 and 3 about 523.
float noteHz(int semitonesFromA4) {
  return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// A deterministic noise source: every run makes the same sounds.
struct Noise {
  // Must not start at zero: shifts and xors of zero stay zero.
  uint32_t state = 0x9E3779B9u;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

struct Buffer {
  std::vector<float> s;
  explicit Buffer(float seconds)
      : s(static_cast<size_t>(std::lround(seconds * kSoundRate)), 0.0f) {}
  size_t size() const { return s.size(); }
  static float t(size_t i) { return static_cast<float>(i) / kSoundRate; }
  // Adds a note; with `wrap` what runs past the end comes in at the start (a seamless loop).
  template <class F>
  void add(float start, float length, F&& f, bool wrap = false) {
    // start must not be negative, as it becomes an unsigned index. f is called once a sample in
    // time order, which the generators that carry noise or a filter from one call to the next
    // depend on.
    const size_t from = static_cast<size_t>(start * kSoundRate);
    const size_t n = static_cast<size_t>(length * kSoundRate);
    for (size_t k = 0; k < n; ++k) {
      size_t i = from + k;
      if (i >= s.size()) {
        if (!wrap) break;
        // At 120 beats a minute the music is 16 s long; its last pads start at 14 s and last 2.5,
        // so their final half second is added to the loop's first.
        i %= s.size();
      }
      s[i] += f(t(k));
    }
  }
};

// phase counts cycles, not radians: 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
float triangle(float phase) {
  const float p = phase - std::floor(phase);
  return 4 * std::abs(p - 0.5f) - 1;
}

float square(float phase) {
  return phase - std::floor(phase) < 0.5f ? 1.0f : -1.0f;
}

std::vector<float> click() {
  Buffer b(0.08f);
  Noise n;
  b.add(0, 0.08f, [&](float t) {
    return (0.5f * std::sin(kTau * 1800 * t) + 0.3f * n.next()) * std::exp(-t * 90);
  });
  return b.s;
}

std::vector<float> beep(float hz, float seconds, float on) {
  Buffer b(seconds);
  b.add(0, on, [&](float t) {
    // Ramps of 5 ms at both ends keep the tone from starting or stopping with a click. The time
    // after on stays silent and makes the pause when the sound loops: ReverseAlarm is half a
    // second of tone, then half of silence.
    const float edge = std::min({1.0f, t * 200, (on - t) * 200});
    return 0.45f * square(hz * t) * 0.5f * edge;
  });
  return b.s;
}

std::vector<float> ring() {
  // Two bursts of a warbling two-tone bell, then silence: rings while the source loops.
  Buffer b(3.0f);
  for (float start : {0.0f, 0.5f}) {
    b.add(start, 0.4f, [&](float t) {
      // The 20 Hz sine changes sign every 25 ms, and the bell changes between 1200 and 950 Hz with
      // it.
      const float warble = std::sin(kTau * 20 * t) > 0 ? 1.0f : 0.0f;
      const float tone =
          warble * std::sin(kTau * 1200 * t) + (1 - warble) * std::sin(kTau * 950 * t);
      return 0.35f * tone * std::min(1.0f, (0.4f - t) * 50);
    });
  }
  return b.s;
}

std::vector<float> horn() {
  Buffer b(0.6f);
  b.add(0, 0.6f, [&](float t) {
    const float env = std::min({1.0f, t * 40, (0.6f - t) * 40});
    const float x = 0.5f * square(415 * t) + 0.5f * square(523 * t);
    return 0.28f * x * env;
  });
  return b.s;
}

std::vector<float> ambience() {
  // Wind as slowly swelling low noise, and a bird's two-note chirp now and then; the swell is a
  // whole number of periods of the loop, so it repeats without a seam.
  constexpr float kLength = 8.0f;
  Buffer b(kLength);
  Noise n;
  float low = 0;
  b.add(0, kLength, [&](float t) {
    // A one-pole low-pass: low moves 2% of the way to a new random value each sample, which leaves
    // the slow part of the noise.
    low += 0.02f * (n.next() - low);
    const float swell = 0.6f + 0.4f * std::sin(kTau * t / kLength);
    return 0.25f * low * swell;
  });
  for (float at : {1.1f, 3.7f, 4.0f, 6.4f}) {
    b.add(at, 0.18f, [&](float t) {
      const float hz = t < 0.08f ? 3200.0f : 2600.0f;
      // The slow sine is the chirp's envelope: 2.8 Hz over 0.18 s is about half a cycle, so it
      // rises from zero and comes back near it.
      return 0.06f * std::sin(kTau * hz * t) * std::sin(kTau * 2.8f * t);
    });
  }
  return b.s;
}

std::vector<float> engineLoop() {
  // A whole number of firing cycles fits the loop, so it repeats without a seam.
  Buffer b(1.0f);
  Noise n;
  float low = 0;
  b.add(0, 1.0f, [&](float t) {
    low += 0.05f * (n.next() - low);
    const float fire = 0.5f + 0.5f * std::sin(kTau * 30 * t);
    // Filtering weakens the noise, so it is multiplied by 6 before mixing. The firing pulse moves
    // the volume between 0.6 and 1 thirty times a second.
    return 0.35f * (0.6f * triangle(60 * t) + 0.4f * low * 6) * (0.6f + 0.4f * fire * fire);
  });
  return b.s;
}

std::vector<float> brake() {
  Buffer b(0.5f);
  b.add(0, 0.5f, [&](float t) {
    return 0.18f * std::sin(kTau * (2400 + 300 * std::sin(kTau * 7 * t)) * t) *
           std::min({1.0f, t * 30, (0.5f - t) * 8});
  });
  return b.s;
}

std::vector<float> jingle(std::vector<int> notes, float step, float seconds) {
  Buffer b(seconds);
  for (size_t i = 0; i < notes.size(); ++i) {
    const float hz = noteHz(notes[i]);
    // Each note rings for three steps, over the two after it. In Success, with steps of 0.15 s,
    // the fourth starts at 0.45 s and ends at 0.9, inside the 1.2 s buffer; a tail past the end is
    // cut.
    b.add(static_cast<float>(i) * step, step * 3, [&](float t) {
      return 0.3f * (triangle(hz * t) + 0.3f * std::sin(kTau * 2 * hz * t)) * std::exp(-t * 6);
    });
  }
  return b.s;
}

// A loop of 32 beats over four chords: pads, bass, an arpeggio and, for play, drums.
std::vector<float> music(float bpm, bool drums, int key) {
  const float beat = 60.0f / bpm;
  Buffer b(beat * 32);
  Noise n;
  // Chords as semitones from A4, in the key given: I, V, vi, IV.
  const int chords[4][3] = {{3, 7, 10}, {10, 14, 17}, {12, 15, 19}, {8, 12, 15}};
  for (int bar = 0; bar < 8; ++bar) {
    // Each chord lasts two bars: bars 0 to 7 use chords 0, 0, 1, 1, 2, 2, 3, 3.
    const int* c = chords[bar / 2 % 4];
    const float barStart = static_cast<float>(bar) * 4 * beat;
    for (int k = 0; k < 3; ++k) {
      const float hz = noteHz(c[k] + key - 12);
      b.add(
          barStart, 4 * beat + 0.5f,
          [&](float t) {
            const float env = std::min(1.0f, t * 3) * std::exp(-t * 0.35f);
            return 0.07f * triangle(hz * t) * env;
          },
          true);
    }
    const float bassHz = noteHz(c[0] + key - 36);
    for (int q = 0; q < 4; ++q)
      b.add(
          barStart + static_cast<float>(q) * beat, beat,
          [&](float t) { return 0.22f * std::sin(kTau * bassHz * t) * std::exp(-t * 4); }, true);
    for (int e = 0; e < 8; ++e) {
      // The chord's notes move up an octave every three steps, so the eight half-beats play c[0],
      // c[1], c[2], the same three up 12 semitones, then the first two up 24.
      const float hz = noteHz(c[e % 3] + key + (e / 3) * 12);
      b.add(
          barStart + static_cast<float>(e) * beat / 2, beat,
          [&](float t) {
            return 0.06f * (square(hz * t) * 0.3f + std::sin(kTau * hz * t)) * std::exp(-t * 9);
          },
          true);
    }
    if (!drums) continue;
    for (int q = 0; q < 4; ++q) {
      const float at = barStart + static_cast<float>(q) * beat;
      if (q % 2 == 0)
        b.add(
            at, 0.25f,
            [&](float t) {
              return 0.5f * std::sin(kTau * (50 + 120 * std::exp(-t * 30)) * t) * std::exp(-t * 14);
            },
            true);
      else
        b.add(
            at, 0.2f, [&](float t) { return 0.22f * n.next() * std::exp(-t * 25); }, true);
      b.add(
          at + beat / 2, 0.05f, [&](float t) { return 0.08f * n.next() * std::exp(-t * 80); },
          true);
    }
  }
  return b.s;
}

}  // namespace

PcmPtr synthesizeSound(std::string_view name) {
  std::vector<float> s;
  if (name == "Button")
    s = click();
  else if (name == "MainMenu")
    s = music(96, false, 0);
  else if (name == "Gameplay")
    s = music(120, true, -2);
  else if (name == "PhoneRing")
    s = ring();
  else if (name == "Horn")
    s = horn();
  else if (name == "Engine")
    s = engineLoop();
  else if (name == "Beep")
    s = beep(1760, 0.15f, 0.12f);
  else if (name == "ReverseAlarm")
    s = beep(1000, 1.0f, 0.5f);
  else if (name == "Brake")
    s = brake();
  else if (name == "Coin")
    s = jingle({14, 19}, 0.08f, 0.3f);
  else if (name == "Success")
    s = jingle({3, 7, 10, 15}, 0.15f, 1.2f);
  else if (name == "Fail")
    s = jingle({7, 6, 5, 4}, 0.18f, 1.0f);
  else if (name == "Ambience")
    s = ambience();
  else
    return nullptr;
  auto clip = std::make_shared<PcmClip>();
  clip->rate = kSoundRate;
  // The registry's length and the samples agree, so the game's idea of a clip's end and the
  // sound's own end are the same.
  for (const sounds::BundledSound& b : sounds::bundledSounds())
    if (b.name == name) s.resize(static_cast<size_t>(std::lround(b.seconds * kSoundRate)), 0.0f);
  // By now the samples are cut, or padded with silence, to the registered length; a name without a
  // registry entry keeps the length its generator made.
  clip->samples = std::move(s);
  return clip;
}

PcmPtr SoundBank::samplesOf(const eng::AudioClip* clip) {
  if (!clip) return nullptr;
  // A null is kept as well, so a name without a sound warns once and returns null from then on.
  if (auto it = byName_.find(clip->name); it != byName_.end()) return it->second;
  PcmPtr pcm = synthesizeSound(clip->name);
  if (!pcm) eng::Log::warning("no sound for the clip \"" + clip->name + "\": it plays silent");
  byName_.emplace(clip->name, pcm);
  return pcm;
}

}  // namespace fe
