// The record's text form: thirteen members in declaration order with no white space, and what a
// received text may and may not hold.
#include "services/server_game_data.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;

// The pieces join into one string that is compared character for character, so a change of order,
// spacing or default in the record has to be made here too.
const char* const kDefaults =
    R"({"showStartVidAd":1,"showEndVidAd":1,"SkipButton":1,"SkipButtonType":0,"skip_time":15,)"
    R"("questServeTimer":10,"showTutorial":1,"rewardedAdType":0,"gangsterVidToWatch":3,)"
    R"("parkingVidToWatch":3,"ParkingLevel_time":120,"GameFlowType":0,"ModeLoadingRewarded":0})";

TEST(ServerGameData, ANewRecordWritesEveryMemberInDeclarationOrderWithNoWhiteSpace) {
  EXPECT_EQ(toJson(ServerGameData{}), kDefaults);
}

TEST(ServerGameData, EveryMemberReadsBackFromItsText) {
  // Each member off its default, within its range.
  ServerGameData d;
  d.showStartVidAd = 0;
  d.showEndVidAd = 0;
  d.SkipButton = 0;
  d.SkipButtonType = 1;
  d.skip_time = 7;
  d.questServeTimer = 600;
  d.showTutorial = 0;
  d.rewardedAdType = 1;
  d.gangsterVidToWatch = 5;
  d.parkingVidToWatch = 6;
  d.ParkingLevel_time = 3600;
  d.GameFlowType = 4;
  d.ModeLoadingRewarded = 1;
  std::string fault;
  // A member lost in writing or in reading would come back as its default and differ from d. An
  // empty result also fails the comparison, and the fault is then printed.
  EXPECT_EQ(parseServerGameData(toJson(d), fault), d) << fault;
}

struct ReadCase {
  const char* name;
  const char* text;
  ServerGameData expected;
};

// Starts from a new record, so a case states only the members that its text changes and the rest
// are checked against their defaults.
ServerGameData with(void (*change)(ServerGameData&)) {
  ServerGameData d;
  change(d);
  return d;
}

class ServerGameDataRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ServerGameDataRead, AcceptedTexts) {
  std::string fault;
  EXPECT_EQ(parseServerGameData(GetParam().text, fault), GetParam().expected) << fault;
}

// A number written as 20.0 is taken because its value is whole; 2.5 is among the refused texts.
// Unknown members are skipped whatever their type, even an object. The names become part of the
// test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, ServerGameDataRead,
    ::testing::Values(
        ReadCase{"remoteOrder", R"({"rewardedAdType":1,"ModeLoadingRewarded":1})",
                 with([](ServerGameData& d) { d.rewardedAdType = d.ModeLoadingRewarded = 1; })},
        ReadCase{"absentMembersKeepTheNewRecordsDefaults", R"({"GameFlowType":3})",
                 with([](ServerGameData& d) { d.GameFlowType = 3; })},
        ReadCase{"emptyObject", "{}", ServerGameData{}},
        ReadCase{"unknownMembersIgnored", R"({"GameFlowType":2,"newFlag":"x","nested":{}})",
                 with([](ServerGameData& d) { d.GameFlowType = 2; })},
        ReadCase{"wholeFloats", R"({"skip_time":20.0})",
                 with([](ServerGameData& d) { d.skip_time = 20; })},
        ReadCase{"spacedOut", " { \"questServeTimer\" : 4 }\n",
                 with([](ServerGameData& d) { d.questServeTimer = 4; })}),
    [](const auto& c) { return std::string(c.param.name); });

struct RefusedCase {
  const char* name;
  // A view keeps its own length, so a case can hold a NUL. As a plain C string, the
  // garbageAfterANul text would end after {} and be accepted as an empty object.
  std::string_view text;
  const char* fault;
};

class ServerGameDataRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ServerGameDataRefused, RefusedTextsNameTheirFault) {
  std::string fault;
  EXPECT_EQ(parseServerGameData(GetParam().text, fault), std::nullopt);
  // The expected fault is only a part of the message, often just the member's name, so the rest of
  // the wording may change freely.
  EXPECT_NE(fault.find(GetParam().fault), std::string::npos) << fault;
}

// The two questServeTimer numbers lie one past either end of int32_t, and there the whole text is
// refused; a number that fits the type but not the member's range only costs that member its
// value. The NUL is at column 3, right after {}. In nestedMember the object is level 1 and the
// brackets begin at column 17, so the sixteenth, at column 32, opens level 17.
INSTANTIATE_TEST_SUITE_P(
    Texts, ServerGameDataRefused,
    ::testing::Values(
        RefusedCase{"empty", "", "not JSON"},
        RefusedCase{"truncated", R"({"GameFlowType":)", "not JSON"},
        RefusedCase{"array", "[1,2]", "not an object"},
        RefusedCase{"string", R"("{}")", "not an object"},
        RefusedCase{"stringMember", R"({"GameFlowType":"2"})", "GameFlowType"},
        RefusedCase{"fraction", R"({"skip_time":2.5})", "skip_time"},
        RefusedCase{"tooLarge", R"({"questServeTimer":2147483648})", "questServeTimer"},
        RefusedCase{"tooSmall", R"({"questServeTimer":-2147483649})", "questServeTimer"},
        RefusedCase{"null", R"({"showTutorial":null})", "showTutorial"},
        RefusedCase{"bool", R"({"showTutorial":true})", "showTutorial"},
        RefusedCase{"garbageAfterANul", "{}\0{\"GameFlowType\":9}"sv, "a NUL byte at 1:3"},
        // Past the nesting limit: a member's value is shown in its fault by a writer that
        // recurses once a level.
        RefusedCase{"nestedMember", R"({"GameFlowType":[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]})",
                    "nested more than 16 deep at 1:32"}),
    [](const auto& c) { return std::string(c.param.name); });

struct RangeCase {
  const char* member;
  // A pointer to member lets one loop set and read whichever field a row names.
  int32_t ServerGameData::*field;
  // Both ends belong to the range.
  int lo, hi;
};

// Each member at both ends of its range is taken; one past either end takes the new record's
// default and is named, while the other members of the text still apply.
TEST(ServerGameData, AMemberOutsideItsRangeTakesItsDefaultAndTheRestApplies) {
  using D = ServerGameData;
  // A member without a row here has its range untested, so a new member needs one.
  const RangeCase cases[] = {
      {"showStartVidAd", &D::showStartVidAd, 0, 1},
      {"showEndVidAd", &D::showEndVidAd, 0, 1},
      {"SkipButton", &D::SkipButton, 0, 1},
      {"SkipButtonType", &D::SkipButtonType, 0, 1},
      {"skip_time", &D::skip_time, 0, 600},
      {"questServeTimer", &D::questServeTimer, 0, 600},
      {"showTutorial", &D::showTutorial, 0, 1},
      {"rewardedAdType", &D::rewardedAdType, 0, 1},
      {"gangsterVidToWatch", &D::gangsterVidToWatch, 0, 100},
      {"parkingVidToWatch", &D::parkingVidToWatch, 0, 100},
      {"ParkingLevel_time", &D::ParkingLevel_time, 1, 3600},
      {"GameFlowType", &D::GameFlowType, 0, 5},
      {"ModeLoadingRewarded", &D::ModeLoadingRewarded, 0, 1},
  };
  for (const RangeCase& c : cases) {
    // Another member in the same text, which applies whatever happens to this one.
    const bool flow = c.field == &D::GameFlowType;
    // The companion must not be the member under test, or the text would hold the same key twice;
    // GameFlowType is therefore paired with ParkingLevel_time.
    const std::string other = flow ? R"("ParkingLevel_time":60)" : R"("GameFlowType":4)";
    // For skip_time this gives 0, 600, -1 and 601: the first two are taken, the last two refused.
    for (const int v : {c.lo, c.hi, c.lo - 1, c.hi + 1}) {
      SCOPED_TRACE(std::string(c.member) + " " + std::to_string(v));
      const std::string text =
          "{\"" + std::string(c.member) + "\":" + std::to_string(v) + "," + other + "}";
      std::string fault;
      std::vector<std::string> refused;
      const std::optional<ServerGameData> d = parseServerGameData(text, fault, &refused);
      // A value out of range still yields a record, and the test must stop here without one
      // because d is dereferenced below.
      ASSERT_TRUE(d) << fault;
      const bool inRange = v >= c.lo && v <= c.hi;
      ServerGameData expected;
      (flow ? expected.ParkingLevel_time : expected.GameFlowType) = flow ? 60 : 4;
      // Out of range, the field stays at the new record's value, so skip_time 601 expects 15.
      if (inRange) expected.*c.field = v;
      EXPECT_EQ(*d, expected);
      if (inRange) {
        EXPECT_TRUE(refused.empty()) << refused.front();
        continue;
      }
      // Just the one member is reported, and the check also guards the index on the next line.
      ASSERT_EQ(refused.size(), 1u);
      // The message is matched whole, for example "skip_time 601 is outside 0 to 600; it takes its
      // default 15".
      EXPECT_EQ(refused[0], std::string(c.member) + " " + std::to_string(v) + " is outside " +
                                std::to_string(c.lo) + " to " + std::to_string(c.hi) +
                                "; it takes its default " +
                                std::to_string(ServerGameData{}.*c.field));
    }
  }
}

}  // namespace
