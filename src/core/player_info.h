#pragma once
// One selectable character of CurrentPlayer: its figure and the face, hair and outfit objects it
// can wear (one is shown of each list).
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/value_type.h"

struct PlayerInfo {
  eng::ObjectRef Player;
  std::vector<eng::ObjectRef> PlayerFace;
  std::vector<eng::ObjectRef> playerHairs;
  std::vector<eng::ObjectRef> playerOutfits;
  static void describe(eng::RecordBuilder<PlayerInfo>& b);
};
