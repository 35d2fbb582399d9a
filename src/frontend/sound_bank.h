#pragma once
// The samples of the game's bundled sounds (sounds/bundled_sounds.h), made at start from a few
// lines of synthesis each instead of shipped as files: the button click, the menu and gameplay
// music, the ringing phone, the horn, the engine, beeps and jingles, each as long as its clip is
// registered.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frontend/mixer.h"

namespace eng {
struct AudioClip;
}

namespace fe {

inline constexpr int kSoundRate = 22050;

// Samples of a bundled sound by name; null for a name that is not bundled.
PcmPtr synthesizeSound(std::string_view name);

// The samples of the engine's clips, made on first use and kept; a clip whose name is not a
// bundled sound plays nothing (logged once).
class SoundBank {
 public:
  PcmPtr samplesOf(const eng::AudioClip* clip);

 private:
  std::unordered_map<std::string, PcmPtr> byName_;  // null: nothing to play for that name
};

}  // namespace fe
