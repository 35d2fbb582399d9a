/*
 * Compares the engine's audio sources with the voices started for them and corrects the mixer.
 * update reads the listener and clock once, passes each active source to follow, then silences and
 * forgets the entries no source claimed in this pass. follow takes new play events first and only
 * then stops, refreshes or drops voices, so a voice started in this frame is covered too. A voice
 * id of 0 stands for none.
 */
#include "frontend/audio_sync.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/media/audio.h"
#include "platform/media/camera.h"

namespace fe {

namespace {

// The generation is part of the key, so a handle that reuses an index gets its own entry: index 5,
// generation 2 gives 0x500000002.
uint64_t keyOf(const eng::Handle& h) {
  return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}

// Without a main camera the listener stays at the origin with its right along x.
Listener listenerOf(eng::Engine& e) {
  Listener l;
  if (eng::Camera* c = eng::Camera::main(e)) {
    const eng::Transform& t = c->object().transform();
    l.position = t.position();
    l.right = t.right();
  }
  return l;
}

}  // namespace

// Only the blended share fades with distance. With volume 0.8, master 0.5, blend 1, minimum
// distance 2 and a larger maximum than 8, a source 8 away has fade 0.25 and gain 0.1.
VoiceParams sourceParams(const eng::AudioSource& s, const Listener& l, float masterVolume,
                         bool gameHeld) {
  VoiceParams p;
  const float blend = eng::clamp01(s.spatialBlend);
  float gain = s.mute ? 0.0f : std::max(0.0f, s.volume) * masterVolume;
  float pan = s.stereoPan;
  if (blend > 0) {
    const eng::Vec3 to = s.object().transform().position() - l.position;
    const float d = glm::length(to);
    // With a minimum of 0 the ratio below would be 0 at any distance, so a small floor is kept.
    const float near = std::max(s.minDistance, 0.01f);
    float fade = d <= near ? 1.0f : near / d;
    // The ratio alone never reaches 0, so the maximum distance cuts it off.
    if (d >= s.maxDistance) fade = 0;
    gain *= (1 - blend) + blend * fade;
    // At the listener's own position there is no direction, and dividing by the distance would
    // fail.
    if (d > 1e-4f) pan += blend * glm::dot(to / d, l.right);
  }
  p.gain = gain;
  p.pan = std::clamp(pan, -1.0f, 1.0f);
  p.pitch = std::clamp(s.pitch, 0.0f, 3.0f);
  p.loop = s.loop();
  p.paused = gameHeld || s.isPaused();
  return p;
}

void AudioSync::follow(const eng::AudioSource& s, Tracked& t, const Listener& l, float master,
                       bool held, double now, bool firstSight) {
  const VoiceParams p = sourceParams(s, l, master, held);
  // One-shots share the source's settings but never its looping.
  VoiceParams once = p;
  once.loop = false;
  for (const eng::AudioSource::PlayEvent& ev : s.recentPlays()) {
    // Events already handled may be reported again; the serial, which has to rise with each play,
    // tells them apart.
    if (ev.serial <= t.seen) continue;
    // Marked before the samples are looked up, so a clip without samples is not tried again each
    // frame.
    t.seen = ev.serial;
    const PcmPtr pcm = bank_.samplesOf(ev.clip.get());
    if (ev.oneShot) {
      // Heard late (the source was first seen after it began): from where it has got to.
      const double into = std::max(0.0, now - ev.time);
      if (pcm && (!firstSight || into < pcm->seconds()))
        if (int id = mixer_.play(pcm, once, firstSight ? into : 0.0)) t.oneShots.push_back(id);
    } else {
      mixer_.stop(t.clipVoice);
      t.clipVoice = 0;
      // Only the latest play of the clip counts; it starts where the model says it is.
      if (pcm && s.clipPlaying()) t.clipVoice = mixer_.play(pcm, p, firstSight ? s.time() : 0.0);
    }
  }
  if (t.clipVoice && !s.clipPlaying()) {
    mixer_.stop(t.clipVoice);
    t.clipVoice = 0;
  }
  // A paused source is excepted, as its one-shots have to go on from where they were held.
  if (!s.isPlaying() && !s.isPaused()) {
    for (int id : t.oneShots) mixer_.stop(id);
    t.oneShots.clear();
  }
  if (t.clipVoice) {
    // The mixer may have finished the voice by itself; its id is then dropped rather than updated.
    if (mixer_.playing(t.clipVoice))
      mixer_.update(t.clipVoice, p);
    else
      t.clipVoice = 0;
  }
  t.oneShots.erase(std::remove_if(t.oneShots.begin(), t.oneShots.end(),
                                  [&](int id) { return !mixer_.playing(id); }),
                   t.oneShots.end());
  for (int id : t.oneShots) mixer_.update(id, once);
}

void AudioSync::update(eng::Engine& engine, float masterVolume) {
  const Listener l = listenerOf(engine);
  const bool held = engine.time().timeScale() <= 0;
  const double now = engine.time().time();
  for (auto& [key, t] : sources_) t.alive = false;
  for (eng::AudioSource* s : engine.findComponents<eng::AudioSource>()) {
    if (!s->isActiveAndEnabled()) continue;
    // A source that was switched off has lost its entry, so on its return it counts as fresh and
    // its recent plays are looked at anew.
    auto [it, fresh] = sources_.try_emplace(keyOf(s->handle()));
    it->second.alive = true;
    follow(*s, it->second, l, masterVolume, held, now, fresh);
  }
  // Sources switched off, disabled or destroyed fall silent.
  for (auto it = sources_.begin(); it != sources_.end();) {
    if (it->second.alive) {
      ++it;
      continue;
    }
    mixer_.stop(it->second.clipVoice);
    for (int id : it->second.oneShots) mixer_.stop(id);
    it = sources_.erase(it);
  }
}

void AudioSync::stopAll() {
  mixer_.stopAll();
  // With the entries gone, the next update treats each source as new and may join sounds that are
  // still playing partway in.
  sources_.clear();
}

}  // namespace fe
