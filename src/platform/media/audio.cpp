#include "platform/media/audio.h"

#include <cmath>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace eng {

namespace {

std::unordered_map<std::string, AudioClipPtr>& clipTable() {
  static std::unordered_map<std::string, AudioClipPtr> table;
  return table;
}

}  // namespace

void AudioClips::add(std::string path, float length) {
  if (path.empty()) {
    Log::error("AudioClips: a clip needs a resource path");
    return;
  }
  if (!std::isfinite(length) || length < 0) {
    Log::error("AudioClips: clip \"" + path + "\" has an invalid length");
    return;
  }
  auto c = std::make_shared<AudioClip>();
  auto slash = path.find_last_of('/');
  c->name = slash == std::string::npos ? path : path.substr(slash + 1);
  c->length = length;
  clipTable()[std::move(path)] = std::move(c);
}

AudioClipPtr AudioClips::find(const std::string& path) {
  auto it = clipTable().find(path);
  return it == clipTable().end() ? nullptr : it->second;
}

std::string AudioClips::pathOf(const AudioClip* clip) {
  if (!clip) return {};
  for (const auto& [path, c] : clipTable())
    if (c.get() == clip) return path;
  return {};
}

std::vector<std::string> AudioClips::paths() {
  std::vector<std::string> out;
  for (const auto& entry : clipTable()) out.push_back(entry.first);
  return out;
}

void AudioClips::clear() {
  clipTable().clear();
}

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
  ++playCount_;
  lastPlayed_ = clip;
}

void AudioSource::playOneShot(const AudioClipPtr& c) {
  if (!c) return;
  double t = paused_ ? pausedAt_ : now();
  oneShotsUntil_ = std::max(oneShotsUntil_, t + static_cast<double>(c->length));
  ++playCount_;
  lastPlayed_ = c;
}

void AudioSource::stop() {
  playing_ = false;
  paused_ = false;
  oneShotsUntil_ = -1;
}

void AudioSource::pause() {
  if (paused_) return;
  paused_ = true;
  pausedAt_ = now();
}

void AudioSource::unPause() {
  if (!paused_) return;
  // Shifting the start times by the length of the pause resumes every sound where it was.
  double shift = now() - pausedAt_;
  startedAt_ += shift;
  oneShotsUntil_ += shift;
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  double t = now();
  if (t < oneShotsUntil_) return true;
  if (!playing_ || !clip) return false;
  if (loop_) return clip->length > 0;
  return t - startedAt_ < static_cast<double>(clip->length);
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

// ---- clips in scene data -------------------------------------------------------------------

const ValueType& audioClipType() {
  struct Type final : ValueType {
    std::string name() const override { return "audio clip"; }
    void read(const DataView& in, void* dst, LoadContext*) const override {
      auto& c = *static_cast<AudioClipPtr*>(dst);
      if (in.isNull()) {
        c = nullptr;
        return;
      }
      std::string path = in.asString();
      c = AudioClips::find(path);
      if (!c) in.fail("unknown audio clip \"" + path + "\"");
    }
    std::string toText(const void* v) const override {
      std::string path = AudioClips::pathOf(static_cast<const AudioClipPtr*>(v)->get());
      return path.empty() ? "null" : stringType().toText(&path);
    }
    void copy(const void* s, void* d) const override {
      *static_cast<AudioClipPtr*>(d) = *static_cast<const AudioClipPtr*>(s);
    }
  };
  static Type t;
  return t;
}

}  // namespace eng
