/*
 * Plays a clip through a throwaway scene object. The shorter overloads only fill in defaults
 * (origin, volume 1, pitch 1, pan 0) and end in the five-argument one, which builds the object,
 * starts its source and schedules its destruction while the time scale is held at 1.
 */
#include "audio/audio_clip_extensions.h"

#include "platform/core/engine.h"

eng::AudioSource* AudioClipExtensions::Play(const eng::AudioClipPtr& clip) {
  return PlayClipAtPoint(clip, eng::Vec3(0), 1, 1, 0);
}

eng::AudioSource* AudioClipExtensions::PlayClipAtPoint(const eng::AudioClipPtr& clip,
                                                       const eng::Vec3& position) {
  return PlayClipAtPoint(clip, position, 1, 1, 0);
}

eng::AudioSource* AudioClipExtensions::PlayClipAtPoint(const eng::AudioClipPtr& clip,
                                                       const eng::Vec3& position, float volume) {
  return PlayClipAtPoint(clip, position, volume, 1, 0);
}

eng::AudioSource* AudioClipExtensions::PlayClipAtPoint(const eng::AudioClipPtr& clip,
                                                       const eng::Vec3& position, float volume,
                                                       float pitch, float pan) {
  eng::Engine* e = eng::Engine::current();
  // Tested before the time scale is touched, so this early return has nothing to put back.
  if (!clip || !e) return nullptr;
  // The sound is made at full speed even during a pause, then the pause is put back.
  const float scale = e->time().timeScale();
  e->time().setTimeScale(1);
  eng::SceneObject* o = e->createObject("One-shot audio");
  o->transform().setPosition(position);
  auto* source = o->addComponent<eng::AudioSource>();
  source->clip = clip;
  source->volume = volume;
  source->pitch = pitch;
  source->stereoPan = pan;
  source->play();
  e->destroy(o, clip->length);
  e->time().setTimeScale(scale);
  // The source belongs to the temporary object, so a caller must not keep the pointer beyond the
  // clip's length.
  return source;
}
