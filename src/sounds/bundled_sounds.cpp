/*
 * Holds the table of bundled clips and feeds each entry's path and length to the engine's clip
 * registry.
 */
#include "sounds/bundled_sounds.h"

#include <string>

#include "platform/media/audio.h"

namespace sounds {

const std::vector<BundledSound>& bundledSounds() {
  // Built once, on the first call, so the returned reference stays valid for callers to keep. The
  // two music lengths work out to 32 * 60 / 96 = 20 seconds and 32 * 60 / 120 = 16 seconds.
  static const std::vector<BundledSound> table = {
      {"Button", 0.08f, "a button's click"},
      {"MainMenu", 32 * 60.0f / 96, "the menus' music, a loop"},
      {"Gameplay", 32 * 60.0f / 120, "the music of play, a loop"},
      {"PhoneRing", 3.0f, "a ringing phone, a loop"},
      {"Horn", 0.6f, "a vehicle's horn"},
      {"Engine", 1.0f, "an engine running, a loop (pitch follows the revolutions)"},
      {"Beep", 0.15f, "a short beep (sensors, countdowns)"},
      {"ReverseAlarm", 1.0f, "a reversing vehicle's beeping, a loop"},
      {"Brake", 0.5f, "a brake's squeal"},
      {"Coin", 0.3f, "a coin picked up"},
      {"Success", 1.2f, "a level complete"},
      {"Fail", 1.0f, "a level failed"},
      {"Ambience", 8.0f, "the town's background: wind and a bird now and then, a loop"},
  };
  return table;
}

void registerBundledClips() {
  for (const BundledSound& b : bundledSounds())
    eng::AudioClips::add("Sounds/" + std::string(b.name), b.seconds);
}

}  // namespace sounds
