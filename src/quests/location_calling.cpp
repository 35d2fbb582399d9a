/*
 * Lowers another source when the player's arrival starts this place's own sound, and a sequence
 * raises it again after a fixed time, whether or not that sound has ended.
 */
#include "quests/location_calling.h"

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

void LocationCalling::describe(eng::TypeBuilder& t) {
  t.field("OtherAudioSource", &LocationCalling::OtherAudioSource)
      .state("CurrentlocationSound", &LocationCalling::CurrentlocationSound);
}

void LocationCalling::onCreate() {
  CurrentlocationSound = object().getComponent<eng::AudioSource>();
}

void LocationCalling::onTriggerEnter(eng::Collider& other) {
  if (!other.bodyObject().compareTag("Player")) return;
  if (eng::AudioSource* o = OtherAudioSource.get()) o->volume = kDuckedVolume;
  if (eng::AudioSource* here = CurrentlocationSound.get()) here->play();
  startSequence(restoreOther());
}

eng::Sequence<> LocationCalling::restoreOther() {
  // The source is fetched again after the wait, since it may be gone by then.
  co_await eng::wait::seconds(kDuckFor);
  if (eng::AudioSource* o = OtherAudioSource.get()) o->volume = 1;
}
