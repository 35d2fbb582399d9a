#pragma once
// The remotely tuned game-flow values: thirteen integers, read by the shell, the quests, the
// levels and the ad orchestration at the moment they need one (OrvalleDataManager holds the
// current record).
//
// Text form: a JSON object of the thirteen members by name, in declaration order, with no white
// space, e.g. {"showStartVidAd":1,"showEndVidAd":1,...,"ModeLoadingRewarded":0}. That text is
// what the remote parameter carries and what the saved keys keep.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value_type.h"

struct ServerGameData {
  int32_t showStartVidAd = 1;
  int32_t showEndVidAd = 1;
  int32_t SkipButton = 1;
  int32_t SkipButtonType = 0;
  int32_t skip_time = 15;
  int32_t questServeTimer = 10;
  int32_t showTutorial = 1;
  int32_t rewardedAdType = 0;
  int32_t gangsterVidToWatch = 3;
  int32_t parkingVidToWatch = 3;
  int32_t ParkingLevel_time = 120;
  int32_t GameFlowType = 0;
  int32_t ModeLoadingRewarded = 0;

  static void describe(eng::RecordBuilder<ServerGameData>& r);
  friend bool operator==(const ServerGameData&, const ServerGameData&) = default;
};

// The text form of `d`.
std::string toJson(const ServerGameData& d);

// Reads a text form. A member left out takes the newly created record's default; members this
// record does not have are ignored. A text that is not a JSON object (a NUL byte in it, or arrays
// and objects nested more than 16 deep, make it not one), or a member whose value is not a whole
// number within 32 bits, gives nothing, with the fault in `fault`.
//
// Each member has the range its use gives a meaning (docs/services.md): a flag 0 or 1, skip_time
// and questServeTimer 0 to 600 seconds, the video counts 0 to 100, ParkingLevel_time 1 to 3600
// seconds, GameFlowType 0 to 5. A member outside its range takes the new record's default and
// the rest of the text applies; `outOfRange` (when given) receives one text for each such member,
// naming it, its value and its range. Scene data outside the ranges is refused at its path.
std::optional<ServerGameData> parseServerGameData(std::string_view text, std::string& fault,
                                                  std::vector<std::string>* outOfRange = nullptr);
