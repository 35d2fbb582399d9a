#pragma once
// Per character of the selection: the items it can wear on its model (one object per item of each
// row), and the pictures of those items for the row buttons.
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/value_type.h"

struct PlayerData {
  std::vector<eng::ObjectRef> PlayerFace;
  std::vector<eng::ObjectRef> playerHairs;
  std::vector<eng::ObjectRef> playerOutfits;
  static void describe(eng::RecordBuilder<PlayerData>& b);
};

// Sprite names, one per item button of each row.
struct PlayerImagesData {
  std::vector<std::string> PlayerFaceSprite;
  std::vector<std::string> playerHairsSprite;
  std::vector<std::string> playerOutfitsSprite;
  static void describe(eng::RecordBuilder<PlayerImagesData>& b);
};
