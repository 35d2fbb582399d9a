/*
 * Finds sounds by name and plays them on one of two sources: one-shots on audioSource, background
 * music on bgmSound. PlaySound and ChangeBackgroundMusic share clipNamed, which turns FindSound's
 * index into a clip or null, and a null clip ends either call before it touches a source. The
 * delayed variants run as sequences that wait first and look at their source only afterwards.
 */
#include "audio/sound_manager.h"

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
  size_t i = 0;
  while (i < sound_List.size() && sound_List[i].soundName != _soundName) ++i;
  eng::Log::info("FindSound \"" + _soundName + "\": " + std::to_string(i) +
                 (i == sound_List.size() ? " (not in the list)" : ""));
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

// The name is taken by value because the sequence outlives the call that started it: a reference
// could dangle by the time the wait ends. The list is searched after the wait, so its contents at
// that moment decide what plays.
eng::Sequence<> SoundManager::playSoundAfter(std::string name, float seconds) {
  co_await eng::wait::seconds(seconds);
  PlaySound(name);
}

void SoundManager::ChangeBackgroundMusic(const std::string& _soundName) {
  eng::AudioClipPtr clip = clipNamed(_soundName);
  // Both tests come before any change, so an unknown name leaves the current music as it is.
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
  if (bgmSound) bgmSound->play();
}
