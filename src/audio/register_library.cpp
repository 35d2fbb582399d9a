// The audio code as a game library: its types; it adds no scenario verbs.
#include "audio/register_audio_types.h"
#include "platform/registries.h"

void registerAudioLibrary(eng::Registries& r) {
  registerAudioTypes(r.types);
}
