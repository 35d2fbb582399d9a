/*
 * Moves one shared index, currentAudioClipIndex, through the songs, and both the display and the
 * playback read their entry at it. A button click reaches ChangeMusic through the listener, while
 * enabling and disabling go through EnableMusic; both paths end in playCurrentSong. List entries
 * are fetched through at(), so an index without an entry gives null.
 */
#include "audio/car_radio_script.h"

#include <algorithm>

#include "base/show_object.h"
#include "platform/core/scene_object.h"

namespace {

// The list's entry at i, or null when the list has none there.
template <class T>
const T* at(const std::vector<T>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

void CarRadioScript::describe(eng::TypeBuilder& t) {
  t.field("clipsToPlay", &CarRadioScript::clipsToPlay)
      .field("songNames", &CarRadioScript::songNames)
      .field("songSprites", &CarRadioScript::songSprites)
      .field("totalSongs", &CarRadioScript::totalSongs)
      .field("currentAudioClipIndex", &CarRadioScript::currentAudioClipIndex)
      .field("useTextSwitching", &CarRadioScript::useTextSwitching)
      .field("useImageSwitching", &CarRadioScript::useImageSwitching)
      .field("songText", &CarRadioScript::songText)
      .field("songImage", &CarRadioScript::songImage)
      .field("musicUIParent", &CarRadioScript::musicUIParent)
      .field("changeMusicButton", &CarRadioScript::changeMusicButton)
      .field("MusicPlay", &CarRadioScript::MusicPlay)
      .rule("totalSongs", &CarRadioScript::totalSongsFault)
      .op("ChangeMusic", &CarRadioScript::ChangeMusic)
      .op("EnableMusic", &CarRadioScript::EnableMusic)
      .op("StopCarMusic", &CarRadioScript::StopCarMusic);
}

void CarRadioScript::onStart() {
  if (!changeMusicButton) return;
  // Through a reference: the button may outlive the radio.
  clickListener_ = changeMusicButton->addListener([self = eng::Ref<CarRadioScript>(this)] {
    if (CarRadioScript* r = self.get()) r->ChangeMusic();
  });
}

void CarRadioScript::onDestroy() {
  // A zero clickListener_ means onStart added no listener, so there is nothing to take back.
  if (changeMusicButton && clickListener_) changeMusicButton->removeListener(clickListener_);
}

void CarRadioScript::onEnable() {
  EnableMusic(true);
}

void CarRadioScript::onDisable() {
  EnableMusic(false);
}

std::string CarRadioScript::totalSongsFault() const {
  const size_t shortest = std::min({clipsToPlay.size(), songNames.size(), songSprites.size()});
  // With lists of 4, 4 and 3 entries the shortest is 3, so a totalSongs of 4 is refused; with an
  // empty list no count passes.
  if (totalSongs >= 1 && static_cast<size_t>(totalSongs) <= shortest) return {};
  return "totalSongs " + std::to_string(totalSongs) + " is outside 1 .. " +
         std::to_string(shortest) + " (the shortest of clipsToPlay, songNames and songSprites)";
}

int CarRadioScript::songCount() const {
  // Stays zero or negative when totalSongs is, so callers test it before dividing by it.
  return std::min(totalSongs, static_cast<int>(clipsToPlay.size()));
}

void CarRadioScript::EnableMusic(bool enable) {
  showObject(musicUIParent, enable);
  if (enable) showCurrentSong();
  playCurrentSong();
}

void CarRadioScript::ChangeMusic() {
  const int n = songCount();
  // The second modulo brings a negative index back into range: with n = 4, index 3 gives 0 and
  // index -3 gives -2, then 2. Without a song the index stays, as a modulo by zero is undefined.
  if (n >= 1) currentAudioClipIndex = ((currentAudioClipIndex + 1) % n + n) % n;
  showCurrentSong();
  playCurrentSong();
}

void CarRadioScript::StopCarMusic() {
  showObject(musicUIParent, false);
}

void CarRadioScript::showCurrentSong() {
  const std::string* name = at(songNames, currentAudioClipIndex);
  // A missing or empty name leaves the text as it was.
  if (useTextSwitching && songText && name && !name->empty()) songText->setText(*name);
  const std::string* cover = at(songSprites, currentAudioClipIndex);
  if (useImageSwitching && songImage && cover && !cover->empty()) songImage->sprite = *cover;
}

void CarRadioScript::playCurrentSong() {
  eng::AudioSource* source = MusicPlay.get();
  if (!source || !source->enabled() || !source->object().activeInHierarchy()) return;
  const eng::AudioClipPtr* clip = at(clipsToPlay, currentAudioClipIndex);
  // An index without a clip empties the source, so the previous song is not started again.
  source->clip = clip ? *clip : nullptr;
  source->play();
}
