/*
 * Sound is modelled as arithmetic on game time: nothing ticks, and each query works out its answer
 * from stored start and end times. The clip begun by play() lives in playing_ and startedAt_,
 * while overlapping one-shots share the single end time oneShotsUntil_. During a pause, pausedAt_
 * stands in for the current time, and unPause() shifts the stored times so that the sums still
 * hold.
 */
#include "platform/media/audio.h"

#include <cmath>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace eng {

// ---- AudioSource ---------------------------------------------------------------------------

void AudioSource::describe(TypeBuilder& t) {
  t.field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop_, &AudioSource::setLoop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("volume", &AudioSource::volume)
      .range(0, 1)
      .field("pitch", &AudioSource::pitch)
      .range(-3, 3)
      .field("stereoPan", &AudioSource::stereoPan)
      .range(-1, 1)
      .field("mute", &AudioSource::mute)
      .field("spatialBlend", &AudioSource::spatialBlend)
      .range(0, 1)
      .field("minDistance", &AudioSource::minDistance)
      .above(0)
      .field("maxDistance", &AudioSource::maxDistance)
      .above(0)
      .state("isPlaying", &AudioSource::isPlaying)
      .state("isPaused", &AudioSource::isPaused)
      .state("time", &AudioSource::time)
      .state("playCount", &AudioSource::playCount)
      .op("Play", &AudioSource::play)
      .op("Stop", &AudioSource::stop)
      .op("Pause", &AudioSource::pause)
      .op("UnPause", &AudioSource::unPause);
}

double AudioSource::now() const {
  return engine().time().time();
}

void AudioSource::setLoop(bool on) {
  if (on == loop_) return;
  if (playing_ && clip && clip->length > 0) {
    const double at = paused_ ? pausedAt_ : now();
    // Works while loop_ still holds the old value, because time() below wraps only while looping.
    // With a 2 s clip started at 10 and looping turned off at 15, time() gives 1, so startedAt_
    // becomes 14 and the clip ends at 16.
    if (on) {
      // A clip that has already run out stays stopped.
      if (at - startedAt_ >= static_cast<double>(clip->length)) playing_ = false;
    } else {
      // The pass under way is the last: its start is where a single play would have begun.
      startedAt_ = at - static_cast<double>(time());
    }
  }
  loop_ = on;
}

void AudioSource::play() {
  paused_ = false;
  if (!clip) {
    playing_ = false;
    return;
  }
  playing_ = true;
  startedAt_ = now();
  recordPlay(clip, false);
}

void AudioSource::recordPlay(const AudioClipPtr& c, bool oneShot) {
  ++playCount_;
  lastPlayed_ = c;
  // Drops the oldest entry once full: after 20 plays the list holds serials 5 to 20.
  if (recentPlays_.size() == kRecentPlays) recentPlays_.erase(recentPlays_.begin());
  recentPlays_.push_back(PlayEvent{playCount_, c, oneShot, paused_ ? pausedAt_ : now()});
}

void AudioSource::playOneShot(const AudioClipPtr& c) {
  if (!c) return;
  double t = paused_ ? pausedAt_ : now();
  // Keeps the later end: a 3 s one-shot at 10 followed by a 1 s one at 11 still ends at 13.
  oneShotsUntil_ = std::max(oneShotsUntil_, t + static_cast<double>(c->length));
  recordPlay(c, true);
}

void AudioSource::stop() {
  playing_ = false;
  paused_ = false;
  oneShotsUntil_ = -1;
}

void AudioSource::pause() {
  // A second pause must not move pausedAt_, or the time already spent paused would count as
  // played.
  if (paused_) return;
  paused_ = true;
  pausedAt_ = now();
}

void AudioSource::unPause() {
  if (!paused_) return;
  // Shifting the start times by the length of the pause resumes every sound where it was.
  double shift = now() - pausedAt_;
  // Started at 10, paused at 12 and resumed at 15, the start becomes 13, so time() reads 2 before
  // and after.
  startedAt_ += shift;
  oneShotsUntil_ += shift;
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  double t = now();
  if (t < oneShotsUntil_) return true;
  // playing_ stays set when a clip runs out by itself, so the end has to be found from the elapsed
  // time.
  if (!playing_ || !clip) return false;
  if (loop_) return clip->length > 0;
  return t - startedAt_ < static_cast<double>(clip->length);
}

bool AudioSource::clipPlaying() const {
  if (!playing_ || !clip) return false;
  if (loop_) return clip->length > 0;
  const double at = paused_ ? pausedAt_ : now();
  return at - startedAt_ < static_cast<double>(clip->length);
}

float AudioSource::time() const {
  if (!playing_ || !clip) return 0;
  double at = paused_ ? pausedAt_ : now();
  double elapsed = at - startedAt_;
  double len = clip->length;
  if (loop_ && len > 0) return static_cast<float>(std::fmod(elapsed, len));
  return elapsed < len ? static_cast<float>(elapsed) : 0.0f;
}

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

// The platform silences a source whose object is switched off.
void AudioSource::onDisable() {
  stop();
}

}  // namespace eng
