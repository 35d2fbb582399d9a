/*
 * Resamples mono clips and sums them into stereo blocks. play adds a voice and returns the id by
 * which update and stop find it later; mix adds up the voices, drops those that have finished and
 * then softens the peaks. Position and gains stay in each Voice between blocks, so one mix call
 * carries on where the last ended.
 */
#include "frontend/mixer.h"

#include <algorithm>
#include <cmath>

namespace fe {

// NaN is replaced first because std::clamp would let it through. In the centre the angle is pi/4
// and both gains are 0.7071 * 1.4142 = 1; at full left they are 1.414 and 0.
void panGains(float pan, float& left, float& right) {
  const float p = std::clamp(std::isnan(pan) ? 0.0f : pan, -1.0f, 1.0f);
  const float angle = (p + 1) * 0.25f * 3.14159265f;  // 0 .. pi/2
  // Scaled so the centre keeps the clip's own loudness in each ear.
  left = std::cos(angle) * 1.41421356f;
  right = std::sin(angle) * 1.41421356f;
}

int Mixer::play(PcmPtr clip, const VoiceParams& p, double startSeconds) {
  if (!clip || clip->samples.empty()) return 0;
  const int id = nextId_++;
  if (nextId_ <= 0) nextId_ = 1;
  double pos = std::max(0.0, startSeconds) * clip->rate;
  const double len = static_cast<double>(clip->samples.size());
  // A start beyond the end leaves a one-shot nothing to play, but a loop wraps: 5 seconds into a
  // 2-second loop begins at second 1.
  if (pos >= len) {
    if (!p.loop) return 0;
    pos = std::fmod(pos, len);
  }
  voices_.push_back(Voice{id, std::move(clip), p, pos});
  return id;
}

void Mixer::update(int id, const VoiceParams& p) {
  for (Voice& v : voices_)
    if (v.id == id) v.params = p;
}

void Mixer::stop(int id) {
  voices_.erase(
      std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }),
      voices_.end());
}

void Mixer::stopAll() {
  voices_.clear();
}

bool Mixer::playing(int id) const {
  return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

void Mixer::mix(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  if (frames <= 0) return;
  for (Voice& v : voices_) {
    float tl = 0, tr = 0;
    panGains(v.params.pan, tl, tr);
    const float gain = std::max(0.0f, std::isnan(v.params.gain) ? 0.0f : v.params.gain);
    tl *= gain;
    tr *= gain;
    if (v.left < 0) {  // a new voice starts at its gains
      v.left = tl;
      v.right = tr;
    }
    // A held voice keeps its position and takes its new gains at once, so it does not glide from
    // old ones when it resumes. The negated test also holds a voice whose pitch is NaN.
    if (v.params.paused || !(v.params.pitch > 0)) {
      v.left = tl;
      v.right = tr;
      continue;
    }
    const std::vector<float>& s = v.clip->samples;
    const double len = static_cast<double>(s.size());
    // Clip samples per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz output moves on by
    // 0.5 each frame.
    const double step =
        v.params.pitch * static_cast<double>(v.clip->rate) / static_cast<double>(rate_);
    const float dl = (tl - v.left) / static_cast<float>(frames);
    const float dr = (tr - v.right) / static_cast<float>(frames);
    float gl = v.left, gr = v.right;
    for (int f = 0; f < frames; ++f) {
      if (v.position >= len) {
        // A one-shot that runs out mid-block leaves the rest of the block as the other voices have
        // it.
        if (!v.params.loop) break;
        v.position = std::fmod(v.position, len);
      }
      // Linear interpolation between neighbouring samples; a loop reads across its seam.
      const size_t i = static_cast<size_t>(v.position);
      // At its last sample a one-shot has no neighbour, so it is paired with itself and holds that
      // value.
      const size_t j = i + 1 < s.size() ? i + 1 : (v.params.loop ? 0 : i);
      const float t = static_cast<float>(v.position - static_cast<double>(i));
      const float x = s[i] + (s[j] - s[i]) * t;
      gl += dl;
      gr += dr;
      out[2 * f] += x * gl;
      out[2 * f + 1] += x * gr;
      v.position += step;
    }
    // Storing the targets themselves removes the rounding built up by the steps, and also settles
    // a voice that broke out early.
    v.left = tl;
    v.right = tr;
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) {
                                 return !v.params.loop &&
                                        v.position >= static_cast<double>(v.clip->samples.size());
                               }),
                voices_.end());
  // Many loud voices at once are kept from wrapping round; a soft knee past 0.9.
  for (int f = 0; f < frames * 2; ++f) {
    const float x = out[f];
    const float a = std::abs(x);
    // At 0.9 the curve meets the straight line with the same slope, 0.1 * 10 = 1, so there is no
    // kink. A sum of 1.0 comes out as 0.9 + 0.1 * tanh(1) = 0.976, and louder ones approach 1.
    if (a > 0.9f) out[f] = std::copysign(0.9f + 0.1f * std::tanh((a - 0.9f) * 10), x);
  }
}

}  // namespace fe
