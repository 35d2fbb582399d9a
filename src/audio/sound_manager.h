#pragma once
// The app-wide audio manager: a named list of clips, short sounds by name on the main source,
// the background music by name, and the phone-ringing source the quest and level flows start
// and stop.
//
// A persistent service (util/persistent_singleton.h): the first manager is `instance` and
// survives scene loads; a later duplicate destroys its own object. Every manager takes the audio
// source of its own object as `audioSource` when it is created.
//
// Scene fields: sound_List (a new manager's is empty), bgmSound, callRingingSound. State:
// audioSource (taken, not configured). Operations (bindable by name): PlaySound(string),
// ChangeBackgroundMusic(string), StopBGMusic, ManageBGM. PlaySoundWithDelay and FindSound are
// called from code.
//
// A name that is not in the list plays nothing and changes nothing; a missing source makes the
// operation do nothing. Scene bindings reach the manager of their own scene: a scene that is
// loaded again holds a duplicate, which is gone by the next frame, so code that may run in such a
// scene reaches the manager through `instance`.
#include <string>
#include <vector>

#include "audio/sound_group.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/media/audio.h"
#include "util/persistent_singleton.h"

class SoundManager : public PersistentSingleton<SoundManager> {
 public:
  static void describe(eng::TypeBuilder& t);

  std::vector<SoundGroup> sound_List;
  eng::Ref<eng::AudioSource> audioSource;  // one-shots; cutscenes stop and restart it
  eng::Ref<eng::AudioSource> bgmSound;
  eng::Ref<eng::AudioSource> callRingingSound;

  // Plays the named clip once on audioSource, over any other one-shot.
  void PlaySound(const std::string& _soundName);
  // The same after timeDelay game seconds.
  void PlaySoundWithDelay(const std::string& _soundName, float timeDelay);
  // Makes the named clip bgmSound's clip and plays it from its start.
  void ChangeBackgroundMusic(const std::string& _soundName);
  void StopBGMusic();
  // Plays bgmSound one frame later.
  void ManageBGM();
  // The index of the first entry with exactly that name, or the list's length when there is
  // none; the index goes to the debug log.
  int FindSound(const std::string& _soundName) const;

 protected:
  void onCreate() override;

 private:
  // The clip of the named entry, or null (for a name not in the list too).
  eng::AudioClipPtr clipNamed(const std::string& name) const;
  eng::Sequence<> playSoundAfter(std::string name, float seconds);
  eng::Sequence<> playBgmNextFrame();
};
