/*
 * Drives checkJsonText with small texts and limits, comparing the byte offset and wording of the
 * first fault, or its absence. The same call can also collect the offsets of member names through
 * an optional third argument. TextPlaces is tested separately: it turns a byte offset into a line
 * and column, both counted from 1.
 */
#include "platform/core/json_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace eng {
namespace {

using namespace std::string_view_literals;

TEST(JsonText, FaultsAreFoundAtTheirPlace) {
  struct Case {
    const char* name;
    std::string_view text;
    JsonTextLimits limits;
    std::optional<size_t> at;  // none: the text passes
    const char* fault;
  };
  // The NUL cases need the sv suffix: a view built from a plain char pointer would end at the
  // first NUL. Limits are depth, then string bytes. In "[{\"a\":[[]]}]" the fourth opening bracket
  // stands at offset 7, so depth 3 is passed there. An overlong string is reported at its opening
  // quote, offset 1.
  const Case cases[] = {
      {"garbage after a NUL", "{}\0x"sv, {}, 2, "a NUL byte"},
      {"a NUL inside a string", "\"a\0\""sv, {}, 2, "a NUL byte"},
      {"a NUL after a backslash", "\"\\\0\""sv, {}, 2, "a NUL byte"},
      {"nesting at the limit", "[{\"a\":[]}]", {3, 10}, std::nullopt, ""},
      {"one level past it", "[{\"a\":[[]]}]", {3, 10}, 7, "nested more than 3 deep"},
      {"brackets in a string are text", R"(["[[[\"{{{"])", {1, 10}, std::nullopt, ""},
      {"a string at the limit", R"(["abcd"])", {4, 4}, std::nullopt, ""},
      {"a string past it", R"(["abcde"])", {4, 4}, 1, "a string longer than 4 bytes"},
      {"escapes count as written", R"(["a\n\n"])", {4, 4}, 1, "longer than 4 bytes"},
      {"a member name past it", R"({"abcde":1})", {4, 4}, 1, "longer than 4 bytes"},
      {"an unclosed string is left to the parser", "\"abc", {4, 4}, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<JsonTextFault> f = checkJsonText(c.text, c.limits);
    ASSERT_EQ(f.has_value(), c.at.has_value()) << (f ? f->fault : "");
    if (!f) continue;
    EXPECT_EQ(f->offset, *c.at);
    EXPECT_NE(f->fault.find(c.fault), std::string::npos) << f->fault;
  }
}

TEST(JsonText, MemberNamesAreListedInTextOrder) {
  // The commas and the escaped quote inside the value of "c", and the plain strings in lists, are
  // there to be mistaken for names.
  const std::string_view text = R"({"a": {"b": [{"c": "x,\"y"}, "s"]}, "d": ["e", {"f": 1}]})";
  std::vector<size_t> names;
  ASSERT_FALSE(checkJsonText(text, {}, &names));
  std::vector<std::string> seen;
  // Three bytes spell quote, letter, quote, so this matches only if each offset is that of the
  // opening quote.
  for (size_t at : names) seen.emplace_back(text.substr(at, 3));
  EXPECT_EQ(seen, (std::vector<std::string>{"\"a\"", "\"b\"", "\"c\"", "\"d\"", "\"f\""}));
}

TEST(JsonText, PlacesAreLinesAndColumns) {
  // Newlines stand at offsets 2, 5 and 6, so the third line is empty and offset 6 is both its
  // start and its newline.
  const TextPlaces places("ab\ncd\n\nx");
  EXPECT_EQ(places.at(0), "1:1");
  EXPECT_EQ(places.at(2), "1:3");  // the line's own newline
  EXPECT_EQ(places.at(3), "2:1");
  EXPECT_EQ(places.at(4), "2:2");
  EXPECT_EQ(places.at(6), "3:1");
  EXPECT_EQ(places.at(7), "4:1");
}

}  // namespace
}  // namespace eng
