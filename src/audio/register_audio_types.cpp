/*
 * Adds the audio component types to a registry, guarded by the "audio" key against repeated
 * registration.
 */
#include "audio/register_audio_types.h"

#include "audio/car_radio_script.h"
#include "audio/sound_manager.h"
#include "platform/core/type_registry.h"

void registerAudioTypes(eng::TypeRegistry& r) {
  if (!r.once("audio")) return;
  r.add<SoundManager>("SoundManager");
  r.add<CarRadioScript>("CarRadioScript");
}
