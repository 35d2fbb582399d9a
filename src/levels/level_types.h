#pragma once
// What a level part of the parking mode asks of the player. Scene data stores the integer, so
// the values bind.
#include "platform/core/value_type.h"

enum class LevelTypes { Destination = 0, Cutscene = 1 };

inline eng::EnumInfo describeEnum(LevelTypes) {
  static constexpr eng::EnumValue values[] = {{"Destination", 0}, {"Cutscene", 1}};
  return {"LevelTypes", values};
}
