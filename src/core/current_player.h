#pragma once
// Dresses the player character as chosen in the character selection, when it starts: the figure
// of the configured CurrentPlayer1 is hidden, CurrentPlayer1 becomes the saved "Player", the
// animator above takes that character's entry of `avatar`, and that character's figure is shown
// with the face "SelectedFace", hair "SelectedHair" and outfit "SelectedOutfit" (each 0 when
// never chosen). A saved index with no entry (negative, or past a configured list) shows nothing
// for it, with a warning naming the key.
//
// Scene fields: PlayerInfoData (records, player_info.h), avatar (the rigs' names),
// CurrentPlayer1.
// Hooks: onStart.
#include <string>
#include <vector>

#include "core/player_info.h"
#include "platform/core/component.h"

class CurrentPlayer : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  std::vector<PlayerInfo> PlayerInfoData;
  std::vector<std::string> avatar;
  int CurrentPlayer1 = 0;

 protected:
  void onStart() override;

 private:
  const PlayerInfo* character(int index) const;
};
