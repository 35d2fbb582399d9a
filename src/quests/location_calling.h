#pragma once
// A place that announces itself: when the character (a body tagged "Player") arrives, the other
// source drops to volume 0.05, this object's own source plays, and 2 s later (game time) the
// other source is back at volume 1.
// Hooks: onCreate, onTriggerEnter. Scene fields: OtherAudioSource. State: CurrentlocationSound.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/media/audio.h"

class LocationCalling : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static constexpr float kDuckedVolume = 0.05f;
  static constexpr float kDuckFor = 2;

  eng::Ref<eng::AudioSource> CurrentlocationSound;
  eng::Ref<eng::AudioSource> OtherAudioSource;

 protected:
  void onCreate() override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  eng::Sequence<> restoreOther();
};
