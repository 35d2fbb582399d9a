/*
 * Turns a sound's name into a clip and hands it to one of two sources: audioSource for one-shots,
 * bgmSound for the music. Name look-ups go through clipNamed and FindSound, so each one is also
 * logged. The delayed operations run as sequences that wait first and then do their work with the
 * list and sources as they are by then.
 */
#include "audio/sound_manager.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

void SoundManager::describe(eng::TypeBuilder& t) {
  t.field("sound_List", &SoundManager::sound_List)
      .field("bgmSound", &SoundManager::bgmSound)
      .field("callRingingSound", &SoundManager::callRingingSound)
      .state("audioSource", &SoundManager::audioSource)
      .op("PlaySound", &SoundManager::PlaySound)
      .op("ChangeBackgroundMusic", &SoundManager::ChangeBackgroundMusic)
      .op("StopBGMusic", &SoundManager::StopBGMusic)
      .op("ManageBGM", &SoundManager::ManageBGM);
}

void SoundManager::onCreate() {
  PersistentSingleton<SoundManager>::onCreate();
  audioSource = object().getComponent<eng::AudioSource>();
}

int SoundManager::FindSound(const std::string& _soundName) const {
  // Names in a list mostly differ in their first letter, which is tested before the rest.
  const std::string_view name = _soundName;
  auto same = [name](std::string_view other) {
    // Equal sizes are tested first, so other[0] is read only when other has a first letter too.
    return other.size() == name.size() && (name.empty() || other[0] == name[0]) && other == name;
  };
  size_t i = 0;
  while (i < sound_List.size() && !same(sound_List[i].soundName)) ++i;
  // Sounds are played by name on every button press: the line is put together on the stack, so
  // a look-up allocates nothing.
  using namespace std::string_view_literals;
  const std::string_view tail = i == sound_List.size() ? " (not in the list)"sv : ""sv;
  // The longest line fits in 160: 11 characters before the name, 100 of name, 3 after it, up to 20
  // digits of a 64-bit index and 18 of tail make 152. Raising the limit or lengthening a text
  // means recounting, since put checks no bounds.
  if (_soundName.size() <= 100) {
    char line[160];
    size_t n = 0;
    auto put = [&](std::string_view part) {
      std::memcpy(line + n, part.data(), part.size());
      n += part.size();
    };
    char index[24];
    // to_chars writes no terminating zero, so the end pointer gives the number's length.
    const char* const digitsEnd = std::to_chars(index, index + sizeof index, i).ptr;
    put("FindSound \""sv);
    put(name);
    put("\": "sv);
    put(std::string_view(index, static_cast<size_t>(digitsEnd - index)));
    put(tail);
    eng::Log::info(std::string_view(line, n));
  } else {
    eng::Log::info("FindSound \"" + _soundName + "\": " + std::to_string(i) + std::string(tail));
  }
  return static_cast<int>(i);
}

eng::AudioClipPtr SoundManager::clipNamed(const std::string& name) const {
  // FindSound answers the list's length for a name it lacks: that index is no entry.
  const auto i = static_cast<size_t>(FindSound(name));
  return i < sound_List.size() ? sound_List[i].audioClip : nullptr;
}

void SoundManager::PlaySound(const std::string& _soundName) {
  eng::AudioClipPtr clip = clipNamed(_soundName);
  if (clip && audioSource) audioSource->playOneShot(clip);
}

void SoundManager::PlaySoundWithDelay(const std::string& _soundName, float timeDelay) {
  startSequence(playSoundAfter(_soundName, timeDelay));
}

// The name is taken by value because the sequence outlives the call that started it; a reference
// could dangle after the wait.
eng::Sequence<> SoundManager::playSoundAfter(std::string name, float seconds) {
  co_await eng::wait::seconds(seconds);
  PlaySound(name);
}

void SoundManager::ChangeBackgroundMusic(const std::string& _soundName) {
  eng::AudioClipPtr clip = clipNamed(_soundName);
  // Tested before the source is touched, so an unknown name leaves the current music playing.
  if (!clip || !bgmSound) return;
  bgmSound->clip = std::move(clip);
  bgmSound->play();
}

void SoundManager::StopBGMusic() {
  if (bgmSound) bgmSound->stop();
}

void SoundManager::ManageBGM() {
  startSequence(playBgmNextFrame());
}

eng::Sequence<> SoundManager::playBgmNextFrame() {
  co_await eng::wait::nextFrame();
  // Tested after the wait, since the source may have changed during that frame.
  if (bgmSound) bgmSound->play();
}
