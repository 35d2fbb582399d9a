#pragma once
// The audio tests' common ground: every type registered, a clean log, no clips but the test's,
// and an engine stepped in frames of kFrame.
#include <gtest/gtest.h>

#include "audio/register_audio_types.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/audio.h"
#include "platform/platform_types.h"

namespace audio_testing {

// Frames of 0.25 s: a binary fraction, so game time lands exactly on a clip's end.
inline constexpr float kFrame = 0.25f;

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::registerPlatformTypes();
    registerAudioTypes(eng::TypeRegistry::global());
    eng::Log::clear();
    eng::AudioClips::clear();
  }
  void TearDown() override { eng::AudioClips::clear(); }

  eng::Engine e;
};

}  // namespace audio_testing
