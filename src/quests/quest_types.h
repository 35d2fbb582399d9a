#pragma once
// What a quest part asks of the player. Scene data stores the integer, so the values bind.
#include "platform/core/value_type.h"

enum class QuestTypes {
  Destination = 0,
  Kill = 1,
  Interaction = 2,
  Transformation = 3,
  Cutscene = 4,
  PickDropObj = 5,
  PickDropPerson = 6,
  GetOutVehicle = 7,
  GetInVehicle = 8,
  NextPart = 9,
  LoaderCutscene = 10,
  Animation = 11
};

inline eng::EnumInfo describeEnum(QuestTypes) {
  static constexpr eng::EnumValue values[] = {
      {"Destination", 0},  {"Kill", 1},        {"Interaction", 2},     {"Transformation", 3},
      {"Cutscene", 4},     {"PickDropObj", 5}, {"PickDropPerson", 6},  {"GetOutVehicle", 7},
      {"GetInVehicle", 8}, {"NextPart", 9},    {"LoaderCutscene", 10}, {"Animation", 11}};
  return {"QuestTypes", values};
}
