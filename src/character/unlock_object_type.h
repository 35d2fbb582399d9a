#pragma once
// The rows of the character's wardrobe. The numbers are stored in scene data and bind; the names
// are pieces of the saved keys of the items ("P0face3", "P1outfits2").
#include <string_view>

#include "platform/core/value_type.h"

enum class unlockObjectType { face = 0, hair = 1, outfits = 2 };
inline eng::EnumInfo describeEnum(unlockObjectType) {
  static constexpr eng::EnumValue values[] = {{"face", 0}, {"hair", 1}, {"outfits", 2}};
  return {"unlockObjectType", values};
}

// "face", "hair" or "outfits"; a value made up in code outside them reads as a face.
constexpr std::string_view unlockObjectName(unlockObjectType t) {
  switch (t) {
    case unlockObjectType::hair:
      return "hair";
    case unlockObjectType::outfits:
      return "outfits";
    case unlockObjectType::face:
      break;
  }
  return "face";
}
