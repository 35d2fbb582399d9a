/*
 * Checks how a line of text becomes a table of ad outcomes keyed by unit id. Semicolons separate
 * entries, a colon ends the unit id and commas separate the items. The parser returns the good
 * entries and appends a message to the caller's list for each broken one, so one mistake does not
 * cost the others.
 */
#include "platform/ads/ad_outcome.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(AdUnitOutcomes, ParsesEveryItem) {
  std::vector<std::string> errors;
  const auto units = parseAdUnitOutcomes(
      " ca-app/123 : nofill, load=2.5 ; rv:show=30,closable=5,stay;  "
      "ri: leave=1.5 ; nat: images=3, noicon, nologo, noheadline; w: fill, watch",
      errors);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(units.size(), 5u);
  const AdOutcome& a = units.at("ca-app/123");
  // Comparing with a set optional tells an explicit nofill from an entry that does not mention
  // filling.
  EXPECT_EQ(a.fill, std::optional<bool>(false));
  EXPECT_EQ(a.loadSeconds, std::optional<double>(2.5));
  const AdOutcome& rv = units.at("rv");
  EXPECT_EQ(rv.showSeconds, std::optional<double>(30));
  EXPECT_EQ(rv.closableAfterSeconds, std::optional<double>(5));
  EXPECT_EQ(rv.viewer, std::optional<AdViewer>(AdViewer::Stay));
  const AdOutcome& ri = units.at("ri");
  EXPECT_EQ(ri.viewer, std::optional<AdViewer>(AdViewer::Leave));
  EXPECT_EQ(ri.leaveAfterSeconds, std::optional<double>(1.5));
  const NativeAdContent& nat = *units.at("nat").native;
  EXPECT_EQ(nat.imageTextures.size(), 3u);
  EXPECT_TRUE(nat.iconTexture.empty());
  EXPECT_TRUE(nat.adChoicesLogoTexture.empty());
  EXPECT_TRUE(nat.headline.empty());
  // The entry does not mention this asset, so it keeps its default text.
  EXPECT_FALSE(nat.callToAction.empty());
  EXPECT_EQ(units.at("w").fill, std::optional<bool>(true));
  EXPECT_EQ(units.at("w").viewer, std::optional<AdViewer>(AdViewer::Watch));
}

TEST(AdUnitOutcomes, ABrokenEntryIsLeftOutWholeAndNamed) {
  struct Case {
    const char* text;
    const char* fault;
  };
  // The numbers -1, 1e9 and nan are refused for their value, not their spelling. In the last case
  // the valid nofill is dropped together with the faulty item.
  const Case cases[] = {
      {"u nofill", "expected \"unit-id: items\""},
      {": nofill", "no unit id"},
      {"u: sometimes", "unknown item \"sometimes\""},
      {"u: load=soon", "load wants seconds"},
      {"u: load=-1", "load wants seconds"},
      {"u: show=1e9", "show wants seconds"},
      {"u: load=nan", "load wants seconds"},
      {"u: images=99", "images wants a whole number"},
      {"u: nofill, closable=", "closable wants seconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> errors;
    const auto units = parseAdUnitOutcomes(std::string(c.text) + "; ok: fill", errors);
    // Stops here on a wrong count, because the next lines read the first message.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("entry 1"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
    EXPECT_EQ(units.count("u"), 0u);
    EXPECT_EQ(units.count("ok"), 1u) << "the other entries still apply";
  }
}

// Both calls share one list, so a complaint from either would show. Blank entries are not faults.
TEST(AdUnitOutcomes, EmptyTextGivesNothing) {
  std::vector<std::string> errors;
  EXPECT_TRUE(parseAdUnitOutcomes("", errors).empty());
  EXPECT_TRUE(parseAdUnitOutcomes(" ; ;", errors).empty());
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace eng
