#pragma once
// One named sound of the sound manager's list.
#include <string>

#include "platform/core/value_type.h"
#include "platform/media/audio_clip.h"

struct SoundGroup {
  eng::AudioClipPtr audioClip;
  std::string soundName;
  static void describe(eng::RecordBuilder<SoundGroup>& b) {
    b.field("audioClip", &SoundGroup::audioClip).field("soundName", &SoundGroup::soundName);
  }
};
