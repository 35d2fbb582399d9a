// Values read from data: declared enumerations and flags, numbers a float cannot hold, colour
// channels, ranges on vectors and lazily spelled paths at any depth.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/data.h"
#include "platform/core/value_type.h"

namespace {

// The gap at 2 matters: a check of only the lowest and highest value would let 2 through.
enum class Gear { Park = 0, Drive = 1, Reverse = 3 };
// The parameter has no name because only its type is used, to pick the overload for this
// enumeration. The table is static, so it outlives the call.
eng::EnumInfo describeEnum(Gear) {
  static constexpr eng::EnumValue values[] = {{"Park", 0}, {"Drive", 1}, {"Reverse", 3}};
  return {"Gear", values};
}

enum class Lights { None = 0, Head = 1, Fog = 2, Hazard = 4 };
eng::EnumInfo describeEnum(Lights) {
  static constexpr eng::EnumValue values[] = {{"None", 0}, {"Head", 1}, {"Fog", 2}, {"Hazard", 4}};
  // The last argument marks the values as flags, so any combination of declared bits is accepted:
  // 5 is 1 | 4, while 8 has a bit that no value declares.
  return {"Lights", values, true};
}

// The fault of reading `text` as a T, or empty when it reads.
template <class T>
std::string faultOf(const std::string& text, T* out = nullptr) {
  // Read into a local first, so the caller's variable is written only when the whole value was
  // read.
  T v{};
  try {
    eng::valueType<T>().read(eng::DataView::parse(text, "v.json"), &v, nullptr);
  } catch (const eng::DataError& e) {
    // A value at the root has an empty path, which is why many expected faults begin with a colon.
    return e.path() + ": " + e.fault();
  }
  if (out) *out = v;
  return {};
}

TEST(ValueTypes, EnumerationsTakeTheirDeclaredValuesOnly) {
  Gear g = Gear::Park;
  EXPECT_EQ(faultOf<Gear>("3", &g), "");
  EXPECT_EQ(g, Gear::Reverse);
  EXPECT_EQ(faultOf<Gear>("2"),
            ": value 2 is not one of Gear's values (0 Park, 1 Drive, 3 Reverse)");
  EXPECT_EQ(faultOf<Gear>("-1"),
            ": value -1 is not one of Gear's values (0 Park, 1 Drive, 3 Reverse)");
  // Data gives an enumeration by number; even a correctly spelled name is refused.
  EXPECT_EQ(faultOf<Gear>("\"Drive\""), ": expected an integer, found a string");

  Lights l = Lights::None;
  EXPECT_EQ(faultOf<Lights>("5", &l), "");  // Head | Hazard
  // No enumerator is worth 5, so the combination has to be cast.
  EXPECT_EQ(l, static_cast<Lights>(5));
  EXPECT_EQ(faultOf<Lights>("8"),
            ": flags 8 is not a combination of Lights's values (0 None, "
            "1 Head, 2 Fog, 4 Hazard)");

  const eng::EnumInfo* info = eng::valueType<Gear>().enumInfo();
  ASSERT_NE(info, nullptr) << "tools list an enumeration's values from its type";
  EXPECT_EQ(std::string(info->nameOf(3)), "Reverse");
  EXPECT_EQ(eng::valueType<Gear>().name(), "enum Gear");
  EXPECT_EQ(eng::valueType<int>().enumInfo(), nullptr);
}

// The faults are gathered while the table is built, and the loop only compares them. A float ends
// near 3.4e38, so 1e39 and -4e38 are both beyond it, while 1.7e308 still fits a double. The index
// in the path is the component's: /1 is the second, and /3 is the alpha of a four-channel colour.
TEST(ValueTypes, NumbersAndChannelsOutsideWhatTheyHoldAreRefusedAtTheirPlace) {
  struct Case {
    const char* title;
    std::string fault;
    const char* expected;
  } cases[] = {
      {"a float beyond float range", faultOf<float>("1e39"),
       ": number 1e+39 is too large for a float"},
      {"a vector component beyond float range", faultOf<eng::Vec3>("[0, -4e38, 0]"),
       "/1: number -4e+38 is too large for a float"},
      {"a colour channel above 1", faultOf<eng::Color>("[0.5, 2, 0]"),
       "/1: colour channel 2 is outside 0 to 1"},
      {"a negative alpha", faultOf<eng::Color>("[0, 0, 0, -0.5]"),
       "/3: colour channel -0.5 is outside 0 to 1"},
      {"a double at its limit", faultOf<double>("1.7e308"), ""},
      {"a colour at its bounds", faultOf<eng::Color>("[0, 1, 0, 1]"), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fault, c.expected) << c.title;
}

TEST(ValueTypes, LimitsOnAVectorNameTheComponentOutsideThem) {
  const eng::Limits atLeastZero{0, std::numeric_limits<double>::infinity(), false, false};
  const eng::DataView doc = eng::DataView::parse(R"({"size": [1, -2, 1]})", "v.json");
  const eng::DataView size = doc.member("size");
  try {
    // The view supplies the place and the last argument the value to check. The component's index
    // is added to the view's own path, giving /size/1. With an infinite upper limit the message
    // speaks only of the lower one.
    eng::checkLimits(atLeastZero, size, eng::Vec3(1, -2, 1));
    ADD_FAILURE() << "accepted";
  } catch (const eng::DataError& e) {
    EXPECT_EQ(e.path(), "/size/1");
    EXPECT_EQ(e.fault(), "-2 is out of range: it must be at least 0");
  }
  // The third member excludes the lower limit itself, so 0 is refused while 1e-6 passes.
  const eng::Limits positive{0, std::numeric_limits<double>::infinity(), true, false};
  EXPECT_THROW(eng::checkLimits(positive, size, 0.0f), eng::DataError);
  EXPECT_NO_THROW(eng::checkLimits(positive, size, 1e-6f));
}

TEST(ValueTypes, AFloatFieldTakesItsLimitAsDataWritesIt) {
  // 0.01 and 0.05 have no float: stored, they fall just below the limits they spell.
  const eng::Limits tenth{0.01, 0.05, false, false};
  const eng::DataView doc = eng::DataView::parse(R"({"v": [0.01, 0.05]})", "v.json");
  EXPECT_NO_THROW(eng::checkLimits(tenth, doc.member("v"), 0.01f));
  EXPECT_NO_THROW(eng::checkLimits(tenth, doc.member("v"), eng::Vec2(0.01f, 0.05f)));
  try {
    // A different float from 0.01f, so the allowance for rounding does not reach it. The message
    // shows it with nine significant digits, enough to tell one float from another.
    eng::checkLimits(tenth, doc.member("v"), 0.0099f);
    ADD_FAILURE() << "accepted";
  } catch (const eng::DataError& e) {
    EXPECT_EQ(e.fault(), "0.00989999995 is out of range: it must be from 0.01 to 0.05");
  }
}

// A value that may be none: null in data and in text, distinct from an empty list or zero, and
// the value's own faults at their place.
TEST(ValueTypes, OptionalValuesAreNullOrTheValue) {
  using Lists = std::optional<std::vector<std::optional<std::vector<int>>>>;
  const eng::ValueType& t = eng::valueType<Lists>();
  // Read from the inside out: the first "or null" belongs to the inner list, the second to the
  // whole value.
  EXPECT_EQ(t.name(), "list of list of int or null or null");
  struct Case {
    const char* data;
    const char* text;
  } cases[] = {{"null", "null"}, {"[]", "[]"}, {"[null, [], [1, 2]]", "[null,[],[1,2]]"}};
  for (const Case& c : cases) {
    Lists v;
    ASSERT_EQ(faultOf<Lists>(c.data, &v), "") << c.data;
    EXPECT_EQ(t.toText(&v), c.text) << c.data;
    // Starts with other content, so the copy has to replace it, and for the null case has to empty
    // it.
    Lists copy = std::vector<std::optional<std::vector<int>>>{std::vector<int>{9}};
    t.copy(&v, &copy);
    EXPECT_EQ(copy, v) << c.data;
  }
  // The second item of the outer list, then the second item of that list, both counted from 0.
  EXPECT_EQ(faultOf<Lists>("[null, [1, \"x\"]]"), "/1/1: expected an integer, found a string");
}

TEST(DataPaths, DeepViewsSpellTheirPathOnlyWhenAsked) {
  // Lists nested as deep as data may nest: reaching the innermost costs one step each, and its
  // path is exact.
  constexpr int kDepth = eng::DataView::kMaxNesting;
  const std::string text = std::string(kDepth, '[') + "7" + std::string(kDepth, ']');
  eng::DataView v = eng::DataView::parse(text, "deep.json");
  // Each step replaces the view by its first element, so the final path must be rebuilt from the
  // whole chain of views.
  for (int i = 0; i < kDepth; ++i) v = v.at(0);
  EXPECT_EQ(v.asInt(), 7);
  std::string expected;
  for (int i = 0; i < kDepth; ++i) expected += "/0";
  EXPECT_EQ(v.path(), expected);
}

TEST(DataErrors, MessagesShowControlCharactersAndStrayBytesInsteadOfBeingCut) {
  // The explicit length 4 keeps the NUL in the path, where a plain literal would stop after "/x".
  // In the name, FF starts no valid UTF-8 sequence and is spelled out, while the pair C3 A9 is a
  // whole character and stays.
  const eng::DataError err("a\nb.json", std::string("/x\0y", 4), "name \"\xFF\xC3\xA9\"");
  EXPECT_EQ(std::string(err.what()), "a\\u000ab.json: /x\\u0000y: name \"\\xFF\xC3\xA9\"");
  EXPECT_EQ(eng::printable("caf\xC3\xA9 \xE2\x82\xAC"), "caf\xC3\xA9 \xE2\x82\xAC")
      << "UTF-8 stays";
  // These two bytes would decode to a slash, which UTF-8 allows only as a single byte.
  EXPECT_EQ(eng::printable("\xC0\xAF"), "\\xC0\\xAF") << "an overlong form is not UTF-8";
  const eng::DataView doc = eng::DataView::parse(R"({"type": "No\u0000pe"})", "t.json");
  try {
    // The parser turns the escape into a real NUL, which asString keeps; the message spells it out
    // again, so the text after it is not lost.
    doc.member("type").fail("unknown component type \"" + doc.member("type").asString() + "\"");
  } catch (const eng::DataError& e) {
    EXPECT_EQ(std::string(e.what()), "t.json: /type: unknown component type \"No\\u0000pe\"");
  }
}

}  // namespace
