/*
 * Opens a stereo float device through SDL, whose callback pulls samples from the mixer. SDL opens
 * the device paused; the constructor builds the mixer and the sync before it unpauses, so the
 * callback finds them ready. The callback runs apart from the game's thread, and update therefore
 * changes voices under the device lock. When no device opens, update and setSuspended do nothing.
 */
#include "frontend/audio_output.h"

#include <SDL.h>

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "frontend/audio_sync.h"
#include "platform/core/log.h"

namespace fe {

namespace {

// ALSA writes its own complaints about a missing sound card straight to standard error, many
// lines of them; SDL's error says the same in one, so they are held back while the device opens.
class QuietStderr {
 public:
  // If either descriptor cannot be had, standard error stays as it is. The one for /dev/null can
  // be closed at once, because dup2 has made its own copy.
  QuietStderr() {
#if defined(__linux__)
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
#endif
  }
  ~QuietStderr() {
#if defined(__linux__)
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
#endif
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

struct AudioOutput::Impl {
  SDL_AudioDeviceID device = 0;
  bool ownsSubsystem = false;
  int rate = 44100;
  std::string why;  // said once standard error is back
  std::unique_ptr<Mixer> mixer;
  SoundBank bank;
  // Holds references to the mixer and the bank, so it comes after them: members are destroyed in
  // reverse order.
  std::unique_ptr<AudioSync> sync;

  static void callback(void* self, Uint8* stream, int bytes) {
    auto* impl = static_cast<Impl*>(self);
    // A frame is two floats, 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
    impl->mixer->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
  }
};

AudioOutput::AudioOutput() : impl_(std::make_unique<Impl>()) {
  if (!open()) {
    eng::Log::warning(impl_->why);
    return;
  }
  impl_->mixer = std::make_unique<Mixer>(impl_->rate);
  impl_->sync = std::make_unique<AudioSync>(*impl_->mixer, impl_->bank);
  SDL_PauseAudioDevice(impl_->device, 0);
}

bool AudioOutput::open() {
  const QuietStderr quiet;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      impl_->why = std::string("sound: no audio (") + SDL_GetError() + "); playing silent";
      return false;
    }
    impl_->ownsSubsystem = true;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &Impl::callback;
  want.userdata = impl_.get();
  // Only the rate may differ from the request; SDL converts the rest, so the callback can rely on
  // stereo floats and only the rate is read back.
  impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!impl_->device) {
    impl_->why = std::string("sound: no sound device (") + SDL_GetError() + "); playing silent";
    // Clearing the flag keeps the destructor from shutting the subsystem down a second time.
    if (impl_->ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    impl_->ownsSubsystem = false;
    return false;
  }
  impl_->rate = have.freq;
  return true;
}

AudioOutput::~AudioOutput() {
  // Closing the device ends the callback before impl_ and its mixer are destroyed.
  if (impl_->device) SDL_CloseAudioDevice(impl_->device);
  if (impl_->ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::active() const {
  return impl_->device != 0;
}

void AudioOutput::update(eng::Engine& engine, float masterVolume) {
  if (!impl_->device) return;
  SDL_LockAudioDevice(impl_->device);
  impl_->sync->update(engine, masterVolume);
  SDL_UnlockAudioDevice(impl_->device);
}

void AudioOutput::setSuspended(bool on) {
  // A paused device does not call back, so the voices do not advance while suspended.
  if (impl_->device) SDL_PauseAudioDevice(impl_->device, on ? 1 : 0);
}

}  // namespace fe
