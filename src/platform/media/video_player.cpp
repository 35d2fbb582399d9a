/*
 * Advances a clip's playback time each frame and raises the end event. The controls and onUpdate
 * share the time and three flags; ended_ tells a player that ran to its end from one stopped or
 * paused, which is how play knows whether to rewind. onUpdate settles time and flags before it
 * calls raiseEnd, so a listener that calls play, stop or setTime has the last word.
 */
#include "platform/media/video_player.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace eng {

void VideoPlayer::describe(TypeBuilder& t) {
  t.field("clip", &VideoPlayer::clip)
      .field("clipLength", &VideoPlayer::clipLength)
      .field("playOnAwake", &VideoPlayer::playOnAwake)
      .field("isLooping", &VideoPlayer::isLooping)
      .field("playbackSpeed", &VideoPlayer::playbackSpeed)
      .atLeast(0)
      .field("timeSource", &VideoPlayer::timeSource)
      .field("onEnd", &VideoPlayer::onEnd)
      .state("isPlaying", &VideoPlayer::isPlaying)
      .state("isPaused", &VideoPlayer::isPaused)
      .state("time", &VideoPlayer::time)
      .state("endCount", &VideoPlayer::endCount)
      .op("Play", &VideoPlayer::play)
      .op("Pause", &VideoPlayer::pause)
      .op("Stop", &VideoPlayer::stop);
}

void VideoPlayer::play() {
  if (clip.empty()) {
    Log::warning("VideoPlayer on \"" + object().name() + "\" has no clip to play");
    return;
  }
  if (ended_) time_ = 0;
  ended_ = false;
  paused_ = false;
  playing_ = true;
}

void VideoPlayer::pause() {
  // A second pause keeps the paused state, while pausing a player that was stopped leaves it
  // unpaused.
  paused_ = playing_ || paused_;
  playing_ = false;
}

void VideoPlayer::stop() {
  playing_ = false;
  paused_ = false;
  ended_ = false;
  time_ = 0;
}

void VideoPlayer::setTime(double t) {
  double len = std::max(0.0, static_cast<double>(clipLength));
  // NaN would slip through the clamp, since its comparisons are false. Infinities also go to the
  // start, not to the nearest bound.
  if (!std::isfinite(t)) t = 0;
  time_ = std::clamp(t, 0.0, len);
  // Seeking exactly to the end does not set ended_: play() then carries on from there and the next
  // update raises the end.
  if (time_ < len) ended_ = false;
}

void VideoPlayer::onEnable() {
  if (playOnAwake && !clip.empty()) {
    ended_ = false;
    paused_ = false;
    time_ = 0;
    playing_ = true;
  }
}

// The platform stops and rewinds a player whose object is switched off.
void VideoPlayer::onDisable() {
  stop();
}

void VideoPlayer::onUpdate() {
  if (!playing_) return;
  const Time& clock = engine().time();
  float dt = timeSource == VideoTimeSource::RealTime ? clock.unscaledDelta() : clock.frameDelta();
  double len = static_cast<double>(clipLength);
  time_ += static_cast<double>(dt) * static_cast<double>(std::max(0.0f, playbackSpeed));
  if (len > 0 && time_ < len) return;

  if (isLooping && len > 0) {
    // Keeps the overshoot so loops do not drift: with a length of 10, a time of 10.5 becomes 0.5.
    time_ = std::fmod(time_, len);
  } else {
    time_ = std::max(0.0, len);
    playing_ = false;
    ended_ = true;
  }
  raiseEnd();
}

void VideoPlayer::raiseEnd() {
  ++endCount_;
  // A listener may switch this player's object off or destroy it: check after each step.
  Ref<VideoPlayer> self(this);
  endListeners_.invoke(*this);
  if (!self) return;
  // A copy, because a bound operation may change onEnd or destroy its owner while the loop runs.
  const std::vector<OpBinding> bindings = onEnd;
  VideoPlayer* me = this;
  for (const OpBinding& b : bindings) {
    bool received = b.invoke(Arg::of(me));
    if (!self) return;
    if (!received)
      Log::warning("VideoPlayer on \"" + object().name() + "\": end binding \"" + b.op.str() +
                   "\" found no receiver");
  }
}

}  // namespace eng
