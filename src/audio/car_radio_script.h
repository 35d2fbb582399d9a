#pragma once
// The in-vehicle radio: a button cycles through a fixed list of songs, showing each song's name
// and cover, and the radio's source plays the current song.
//
// Scene fields: clipsToPlay, songNames, songSprites (cover sprite names) — indexed alike;
// totalSongs (4), the number of songs cycled through, from 1 to the length of the three lists;
// currentAudioClipIndex (0); useTextSwitching, useImageSwitching; songText, songImage,
// musicUIParent, changeMusicButton, MusicPlay. Operations (bindable by name): ChangeMusic,
// EnableMusic(bool), StopCarMusic.
//
// Hooks: onStart adds ChangeMusic to changeMusicButton's clicks (the listener goes with the
// radio); onEnable plays the current song from its start and shows the radio interface;
// onDisable hides the interface and plays the current song as well — the radio's object may be
// switched off while its source plays on. A source whose object is off, or that is disabled,
// stays silent. The current song survives being disabled and enabled.
//
// Scene data with a totalSongs outside 1 .. the lists' length is refused at that field. Set from
// code, such a count makes the radio cycle through the songs it has clips for, showing no name
// or cover where the lists have none: it never reads past its lists.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/media/audio.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "util/game_event.h"
#include "util/typed_events.h"

class CarRadioScript : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  std::vector<eng::AudioClipPtr> clipsToPlay;
  std::vector<std::string> songNames;
  std::vector<std::string> songSprites;
  int totalSongs = 4;
  int currentAudioClipIndex = 0;
  bool useTextSwitching = false;
  bool useImageSwitching = false;
  eng::Ref<eng::Text> songText;
  eng::Ref<eng::Image> songImage;
  eng::ObjectRef musicUIParent;
  eng::Ref<eng::Button> changeMusicButton;
  eng::Ref<eng::AudioSource> MusicPlay;

  // For listeners elsewhere; the radio raises neither.
  static inline AudioClipEvent ChangeMusicEvent;
  static inline GameEvent<> DisableCarMusicEvent;

  // The next song (after the last, the first), shown and played from its start.
  void ChangeMusic();
  // Shows (true) or hides the radio interface, shows the current song's name and cover when
  // showing it, and plays the current song from its start either way.
  void EnableMusic(bool enable);
  // Hides the radio interface; the music plays on.
  void StopCarMusic();

 protected:
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  // The songs cycled through: totalSongs, but no more than there are clips.
  int songCount() const;
  void showCurrentSong();
  void playCurrentSong();
  // The rule on totalSongs: empty when the lists cover it.
  std::string totalSongsFault() const;

  eng::ListenerId clickListener_ = 0;
};
