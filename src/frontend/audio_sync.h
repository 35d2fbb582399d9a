#pragma once
// Keeps a mixer's voices in step with the engine's audio sources, once a frame: each play and
// one-shot the sources report starts a voice; a stopped, ended or switched-off source silences
// its voices; volume, mute, pitch, pan and looping follow the source; a source with a spatial
// blend fades with its distance from the listener (the main camera) and pans to its side. A
// paused source, or the whole game held at time scale 0, holds its voices where they are, as the
// engine's model holds the clip's time.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "frontend/mixer.h"
#include "frontend/sound_bank.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace eng {
class Engine;
class AudioSource;
}  // namespace eng

namespace fe {

struct Listener {
  eng::Vec3 position{0};
  eng::Vec3 right{1, 0, 0};
};

// The loudness and pan a source gets from where it is.
VoiceParams sourceParams(const eng::AudioSource& s, const Listener& l, float masterVolume,
                         bool gameHeld);

class AudioSync {
 public:
  AudioSync(Mixer& mixer, SoundBank& bank) : mixer_(mixer), bank_(bank) {}

  // Call with the mixer's lock held.
  void update(eng::Engine& engine, float masterVolume);
  void stopAll();

 private:
  struct Tracked {
    int seen = 0;  // serial of the last play taken
    int clipVoice = 0;
    std::vector<int> oneShots;
    bool alive = false;
  };
  void follow(const eng::AudioSource& s, Tracked& t, const Listener& l, float master, bool held,
              double now, bool firstSight);

  Mixer& mixer_;
  SoundBank& bank_;
  std::unordered_map<uint64_t, Tracked> sources_;  // by the source's handle
};

}  // namespace fe
