#include "core/current_player.h"

#include "base/saved_keys.h"
#include "base/show_object.h"
#include "platform/media/animator.h"

namespace {

template <class T>
const T* entry(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)]
                                                                : nullptr;
}

void showEntry(const std::vector<eng::ObjectRef>& list, int index) {
  if (const eng::ObjectRef* o = entry(list, index)) showObject(*o, true);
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
  if (const PlayerInfo* shown = character(CurrentPlayer1)) showObject(shown->Player, false);
  CurrentPlayer1 = SavedKeys::Player.get();
  if (const std::string* rig = entry(avatar, CurrentPlayer1)) {
    if (auto* animator = object().getComponentInParent<eng::Animator>()) animator->avatar = *rig;
  }
  const PlayerInfo* chosen = character(CurrentPlayer1);
  if (!chosen) return;
  showObject(chosen->Player, true);
  showEntry(chosen->PlayerFace, SavedKeys::SelectedFace.get());
  showEntry(chosen->playerHairs, SavedKeys::SelectedHair.get());
  showEntry(chosen->playerOutfits, SavedKeys::SelectedOutfit.get());
}
