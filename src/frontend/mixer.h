#pragma once
// Voices of sampled sound mixed into stereo frames: each voice has a gain, a pan, a pitch (its
// playback rate) and may loop or hold. Gain and pan changes glide over one mixed block, so a
// source that moves or fades does not click.
//
// Not thread-safe: the sound output calls mix() from its own thread and takes the device's lock
// around it; the game's thread takes the same lock around every other call.
#include <memory>
#include <vector>

namespace fe {

struct PcmClip {
  int rate = 22050;
  std::vector<float> samples;  // mono, -1 .. 1
  double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};
using PcmPtr = std::shared_ptr<const PcmClip>;

struct VoiceParams {
  float gain = 1;
  float pan = 0;    // -1 left .. 1 right
  float pitch = 1;  // playback rate; 0 or less holds
  bool loop = false;
  bool paused = false;
};

class Mixer {
 public:
  explicit Mixer(int outputRate) : rate_(outputRate) {}

  // A voice playing the clip from `startSeconds`; its id (never 0), or 0 for no clip.
  int play(PcmPtr clip, const VoiceParams& p, double startSeconds = 0);
  void update(int id, const VoiceParams& p);  // an id that has ended is ignored
  void stop(int id);
  void stopAll();
  bool playing(int id) const;
  int voiceCount() const { return static_cast<int>(voices_.size()); }

  // Writes `frames` interleaved stereo frames (left, right) and moves every voice on.
  void mix(float* out, int frames);

  int rate() const { return rate_; }

 private:
  struct Voice {
    int id;
    PcmPtr clip;
    VoiceParams params;
    double position;             // in clip samples
    float left = -1, right = 0;  // gains reached at the end of the last block; left < 0: none yet
  };
  int rate_;
  int nextId_ = 1;
  std::vector<Voice> voices_;
};

// Equal-power pan: the left and right gains of a pan position.
void panGains(float pan, float& left, float& right);

}  // namespace fe
