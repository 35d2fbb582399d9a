#pragma once
// The game's bundled sounds: the clips scenes may name as "Sounds/<Name>", with their lengths.
// Every program registers them through the game's registration (register_library.cpp), so a
// scene naming one loads the same in drive, the tests and the desktop game; the desktop game
// also makes their samples (src/frontend/sound_bank.h).
#include <string_view>
#include <vector>

namespace sounds {

struct BundledSound {
  std::string_view name;  // the clip's name; its path is "Sounds/" + name
  float seconds;
  std::string_view what;
};

const std::vector<BundledSound>& bundledSounds();

// Adds every bundled sound to the engine's clip registry (eng::AudioClips). Safe to call again.
void registerBundledClips();

}  // namespace sounds
