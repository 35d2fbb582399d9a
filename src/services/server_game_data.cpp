#include "services/server_game_data.h"

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"

namespace {

using eng::checkJsonText;
constexpr int kMaxNesting = 16;

struct Member {
  const char* name;
  int32_t ServerGameData::*field;
};

// The one list of members, in declaration order: the text form, the parser and the scene-data
// description all walk it, so they cannot disagree on a name or the order.
constexpr std::array<Member, 13> kMembers{{
    {"showStartVidAd", &ServerGameData::showStartVidAd},
    {"showEndVidAd", &ServerGameData::showEndVidAd},
    {"SkipButton", &ServerGameData::SkipButton},
    {"SkipButtonType", &ServerGameData::SkipButtonType},
    {"skip_time", &ServerGameData::skip_time},
    {"questServeTimer", &ServerGameData::questServeTimer},
    {"showTutorial", &ServerGameData::showTutorial},
    {"rewardedAdType", &ServerGameData::rewardedAdType},
    {"gangsterVidToWatch", &ServerGameData::gangsterVidToWatch},
    {"parkingVidToWatch", &ServerGameData::parkingVidToWatch},
    {"ParkingLevel_time", &ServerGameData::ParkingLevel_time},
    {"GameFlowType", &ServerGameData::GameFlowType},
    {"ModeLoadingRewarded", &ServerGameData::ModeLoadingRewarded},
}};

// A JSON number that is a whole 32-bit value (3 and 3.0 both are; 2.5, 1e10 and "3" are not).
std::optional<int32_t> wholeInt32(const nlohmann::json& v) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      const auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(hi)) return std::nullopt;
      return static_cast<int32_t>(u);
    }
    const auto i = v.get<int64_t>();
    if (i < lo || i > hi) return std::nullopt;
    return static_cast<int32_t>(i);
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) return std::nullopt;
    return static_cast<int32_t>(d);
  }
  return std::nullopt;
}

}  // namespace

void ServerGameData::describe(eng::RecordBuilder<ServerGameData>& r) {
  for (const Member& m : kMembers) r.field(m.name, m.field);
}

std::string toJson(const ServerGameData& d) {
  std::string out = "{";
  for (const Member& m : kMembers) {
    if (out.size() > 1) out += ',';
    out += '"';
    out += m.name;
    out += "\":";
    out += std::to_string(d.*m.field);
  }
  out += '}';
  return out;
}

std::optional<ServerGameData> parseServerGameData(std::string_view text, std::string& fault) {
  // The record is flat; a member's faulty value is shown by the library's writer, which recurses
  // once a level, so nesting is held down before parsing.
  if (const auto f = checkJsonText(text, {kMaxNesting, text.size()})) {
    fault = f->fault + " at " + eng::TextPlaces(text).at(f->offset);
    return std::nullopt;
  }
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    fault = "not JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    fault = std::string("a JSON ") + doc.type_name() + ", not an object";
    return std::nullopt;
  }
  ServerGameData d;
  for (const Member& m : kMembers) {
    auto it = doc.find(m.name);
    if (it == doc.end()) continue;
    const std::optional<int32_t> v = wholeInt32(*it);
    if (!v) {
      fault = std::string("member ") + m.name + " is " + it->dump() +
              ", not a whole number within 32 bits";
      if (fault.size() > 200) fault = fault.substr(0, 200) + "...";
      return std::nullopt;
    }
    d.*m.field = *v;
  }
  return d;
}
