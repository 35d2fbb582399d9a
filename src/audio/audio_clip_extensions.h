#pragma once
// Plays a clip once at a position through a temporary object: "One-shot audio", at the position,
// with an audio source of its own, destroyed after the clip's length in game seconds (so a pause
// holds it with its sound). Each returns that source, or null when there is no clip or no engine
// runs (nothing is made then).
#include "platform/core/math.h"
#include "platform/media/audio.h"

struct AudioClipExtensions {
  // At the origin, at full volume, normal pitch, centred.
  static eng::AudioSource* Play(const eng::AudioClipPtr& clip);
  static eng::AudioSource* PlayClipAtPoint(const eng::AudioClipPtr& clip,
                                           const eng::Vec3& position);
  static eng::AudioSource* PlayClipAtPoint(const eng::AudioClipPtr& clip, const eng::Vec3& position,
                                           float volume);
  // pan: -1 left .. 1 right.
  static eng::AudioSource* PlayClipAtPoint(const eng::AudioClipPtr& clip, const eng::Vec3& position,
                                           float volume, float pitch, float pan);
};
