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
  // The values its use gives a meaning: a flag is 0 or 1, a time a number of seconds a player
  // could wait, a count of videos one a player could watch, the start-up route one of six.
  int32_t lo, hi;
};

// The one list of members, in declaration order: the text form, the parser and the scene-data
// description all walk it, so they cannot disagree on a name, the order or a range.
constexpr std::array<Member, 13> kMembers{{
    {"showStartVidAd", &ServerGameData::showStartVidAd, 0, 1},
    {"showEndVidAd", &ServerGameData::showEndVidAd, 0, 1},
    {"SkipButton", &ServerGameData::SkipButton, 0, 1},
    {"SkipButtonType", &ServerGameData::SkipButtonType, 0, 1},
    {"skip_time", &ServerGameData::skip_time, 0, 600},
    {"questServeTimer", &ServerGameData::questServeTimer, 0, 600},
    {"showTutorial", &ServerGameData::showTutorial, 0, 1},
    {"rewardedAdType", &ServerGameData::rewardedAdType, 0, 1},
    {"gangsterVidToWatch", &ServerGameData::gangsterVidToWatch, 0, 100},
    {"parkingVidToWatch", &ServerGameData::parkingVidToWatch, 0, 100},
    {"ParkingLevel_time", &ServerGameData::ParkingLevel_time, 1, 3600},
    {"GameFlowType", &ServerGameData::GameFlowType, 0, 5},
    {"ModeLoadingRewarded", &ServerGameData::ModeLoadingRewarded, 0, 1},
}};

// A JSON number that is a whole 32-bit value (3 and 3.0 both are; 2.5, 1e10 and "3" are not).
std::optional<int32_t> wholeInt32(const nlohmann::json& v) {
  // Kept in 64 bits so that wide values are compared before they are narrowed.
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  if (v.is_number_integer()) {
    // Unsigned values are read as such first: 18446744073709551615 taken as int64_t would turn
    // into -1 and pass the range test.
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
    // The range is tested before the cast, because converting a double outside int32_t is
    // undefined. A double holds both limits exactly, so 2147483647.0 passes and 2147483648.0 does
    // not.
    if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) return std::nullopt;
    return static_cast<int32_t>(d);
  }
  // Strings, booleans, null, arrays and objects end here.
  return std::nullopt;
}

}  // namespace

void ServerGameData::describe(eng::RecordBuilder<ServerGameData>& r) {
  for (const Member& m : kMembers) r.field(m.name, m.field).range(m.lo, m.hi);
}

std::string toJson(const ServerGameData& d) {
  std::string out = "{";
  for (const Member& m : kMembers) {
    // The size is 1 only while the text is just the opening brace, so no comma goes before the
    // first member.
    if (out.size() > 1) out += ',';
    out += '"';
    out += m.name;
    out += "\":";
    out += std::to_string(d.*m.field);
  }
  out += '}';
  return out;
}

std::optional<ServerGameData> parseServerGameData(std::string_view text, std::string& fault,
                                                  std::vector<std::string>* outOfRange) {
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
    if (*v < m.lo || *v > m.hi) {
      // A value with no meaning for its use (a negative wait, a route that does not exist):
      // the member keeps the new record's default, and the rest of the text still applies.
      if (outOfRange)
        outOfRange->push_back(std::string(m.name) + " " + std::to_string(*v) + " is outside " +
                              std::to_string(m.lo) + " to " + std::to_string(m.hi) +
                              "; it takes its default " + std::to_string(d.*m.field));
      continue;
    }
    d.*m.field = *v;
  }
  return d;
}
