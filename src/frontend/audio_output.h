#pragma once
// Sound out of the speakers through SDL audio: the engine's sources, mixed. Without a sound
// device (a build machine, a muted session) it says so in one log line and the game runs silent.
#include <memory>

namespace eng {
class Engine;
}

namespace fe {

class AudioOutput {
 public:
  AudioOutput();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool active() const;
  // Brings the voices in line with the engine's sources (audio_sync.h).
  void update(eng::Engine& engine, float masterVolume);
  // Holds all sound (the window went to the background) or lets it go on.
  void setSuspended(bool on);

 private:
  bool open();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fe
