/*
 * Puts the saved character on show when the component starts. The figure set in the scene is
 * hidden first; then one saved index picks both the rig and the character record, and the record's
 * own lists are searched with the saved face, hair and outfit. Lookups give a null pointer where
 * an index has no entry, so a missing piece is skipped on its own.
 */
#include "core/current_player.h"

#include "base/saved_keys.h"
#include "base/show_object.h"
#include "platform/core/log.h"
#include "platform/media/animator.h"

namespace {

// The pointer leads into the list itself and holds only while the list is unchanged. With three
// entries, 0 to 2 give a pointer, while -1 and 3 give null.
template <class T>
const T* entry(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)]
                                                                : nullptr;
}

// The entry a saved index names. An index another build saved, or someone edited, may name none:
// nothing is shown for it, and a configured list says so.
template <class T>
const T* savedEntry(const std::vector<T>& list, int index, std::string_view key) {
  const T* e = entry(list, index);
  if (!e && !list.empty())
    eng::Log::warning("CurrentPlayer: saved " + std::string(key) + " " + std::to_string(index) +
                      " names none of the " + std::to_string(list.size()) +
                      " entries; none is shown");
  return e;
}

void showEntry(const std::vector<eng::ObjectRef>& list, int index, std::string_view key) {
  if (const eng::ObjectRef* o = savedEntry(list, index, key)) showObject(*o, true);
}

}  // namespace

void PlayerInfo::describe(eng::RecordBuilder<PlayerInfo>& b) {
  b.field("Player", &PlayerInfo::Player)
      .field("PlayerFace", &PlayerInfo::PlayerFace)
      .field("playerHairs", &PlayerInfo::playerHairs)
      .field("playerOutfits", &PlayerInfo::playerOutfits);
}

void CurrentPlayer::describe(eng::TypeBuilder& t) {
  t.field("PlayerInfoData", &CurrentPlayer::PlayerInfoData)
      .field("avatar", &CurrentPlayer::avatar)
      .field("CurrentPlayer1", &CurrentPlayer::CurrentPlayer1);
}

const PlayerInfo* CurrentPlayer::character(int index) const {
  return entry(PlayerInfoData, index);
}

void CurrentPlayer::onStart() {
  // Must run before CurrentPlayer1 is overwritten, or the figure set in the scene could stay
  // visible beside the chosen one.
  if (const PlayerInfo* shown = character(CurrentPlayer1)) showObject(shown->Player, false);
  CurrentPlayer1 = SavedKeys::Player.get();
  // The rig and the record are looked up separately, so the rig can change even when no record
  // matches the index.
  if (const std::string* rig = savedEntry(avatar, CurrentPlayer1, "Player")) {
    if (auto* animator = object().getComponentInParent<eng::Animator>()) animator->avatar = *rig;
  }
  const PlayerInfo* chosen = savedEntry(PlayerInfoData, CurrentPlayer1, "Player");
  if (!chosen) return;
  showObject(chosen->Player, true);
  showEntry(chosen->PlayerFace, SavedKeys::SelectedFace.get(), "SelectedFace");
  showEntry(chosen->playerHairs, SavedKeys::SelectedHair.get(), "SelectedHair");
  showEntry(chosen->playerOutfits, SavedKeys::SelectedOutfit.get(), "SelectedOutfit");
}
